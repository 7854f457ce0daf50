#pragma once
// The search: a text field in the app bar, and under it the tips, a no-results message or the matching
// quotes of the whole collection as cards, 20 to a page with page buttons under them. A card opens the
// viewer on its quote; the back arrow and the back key lead to the home list (closing the keyboard first
// while it is open). Built once per run: results, page and text survive a visit elsewhere.

#include <memory>
#include <string>
#include <vector>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/native/TextField.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "model/SearchResults.h"
#include "widgets/AppBar.h"
#include "widgets/FastScrollThumb.h"
#include "widgets/ScreenTimers.h"

namespace brioluz {

class Search : public engine::Scene {
  public:
    explicit Search(AppContext& ctx) : ctx_(ctx) {}
    ~Search() override;

    void create(const engine::SceneParams& params) override;
    void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
    void hide(engine::ScenePhase phase) override;
    bool onBackListener() override;
    void onSystemEvent(const engine::SystemEvent& event) override;

    // The list's scrollable height: fixed while the tips show, else the results' height.
    void updateHeight();

    int resultCount() const { return matches_.count(); }
    int currentPage() const { return page_; }
    bool keyboardClosed() const { return keyboardClosed_; }

  private:
    struct Row {
        std::shared_ptr<engine::RectShape> area;
        std::shared_ptr<engine::Line> separator;
        long long idQuote = 0;
        bool selected = false;
    };
    struct PageButton {
        std::shared_ptr<engine::Circle> circle;
        bool current = false;
    };

    void buildBar();
    void buildList();
    void buildNoResults();
    void buildTips();
    void createField();
    void removeField();

    void closeKeyboard();
    void backAction();
    void searchAfter(double delayMs);
    void runSearch();
    void showEmpty();
    void readPage();
    void addRow(long long id, const std::string& phrase, const std::string& author);
    void addPageButtons();
    void goToPage(int page);
    void onRowTapped(std::size_t index);
    void setEmptyLook(bool shown);
    void recolour();

    AppContext& ctx_;
    // The back key's, a result's and a search's delayed actions: none runs once search has left.
    ScreenTimers later_{ctx_.runtime.timers()};
    std::shared_ptr<engine::RectShape> background_;
    engine::GroupPtr listLayer_, barLayer_;
    MenuLayer menu_;
    std::shared_ptr<AppBar> bar_;
    std::shared_ptr<engine::Line> underline_;
    std::shared_ptr<engine::Picture> searchIcon_;
    std::shared_ptr<engine::TextField> field_;
    engine::ScrollViewPtr list_;
    std::unique_ptr<FastScrollThumb> thumb_;
    std::shared_ptr<engine::Text> noResults_;
    std::shared_ptr<engine::RoundedRect> noResultsBox_;
    engine::GroupPtr tips_, results_;
    std::vector<Row> rows_;
    std::vector<PageButton> pageButtons_;

    bool built_ = false;
    std::string rememberedText_;
    SearchResults matches_;
    int page_ = 1;
    bool newSearch_ = true;
    bool keyboardClosed_ = true;
    double tipsHeight_ = 0;
    double resultsHeight_ = 0;
};

}  // namespace brioluz
