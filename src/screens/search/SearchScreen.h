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
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "model/SearchResults.h"
#include "screens/search/SearchField.h"
#include "screens/search/SearchHints.h"
#include "screens/search/SearchResultList.h"
#include "widgets/AppBar.h"
#include "widgets/FastScrollThumb.h"
#include "widgets/ScreenTimers.h"

namespace brioluz {

class SearchScreen : public engine::Scene {
  public:
    explicit SearchScreen(AppContext& ctx) : ctx_(ctx) {}

    // Rasterises the backdrop for the current theme and decodes the bar's icons while the phone is idle,
    // and keeps them for the run, so entering search does neither.
    static void prepareWhenIdle(AppContext& ctx);

    void create(const engine::SceneParams& params) override;
    void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
    void hide(engine::ScenePhase phase) override;
    bool onBackListener() override;
    void onSystemEvent(const engine::SystemEvent& event) override;

    // The list's scrollable height: fixed while the tips show, else the results' height.
    void updateHeight();

    int resultCount() const { return matches_.count(); }
    int currentPage() const { return page_; }
    bool keyboardClosed() const { return field_.keyboardClosed(); }

  private:
    void buildBar();
    void buildList();

    void backAction();
    void searchAfter(double delayMs);
    void runSearch();
    void showEmpty();
    // Reads the page and builds the rows that show; the others wait in laterRows_.
    void readPage();
    // The page's other rows, the page buttons and the list's height.
    void finishPage();
    void goToPage(int page);
    void onRowTapped(std::size_t index);
    void onEditBegan();
    void recolour();

    AppContext& ctx_;
    // The back key's, a result's and a search's delayed actions: none runs once search has left.
    ScreenTimers later_{ctx_.runtime.timers()};
    std::shared_ptr<engine::RectShape> background_;
    engine::GroupPtr listLayer_, barLayer_;
    std::shared_ptr<AppBar> bar_;
    SearchField field_{ctx_};
    engine::ScrollViewPtr list_;
    std::unique_ptr<FastScrollThumb> thumb_;
    std::unique_ptr<SearchHints> hints_;
    std::unique_ptr<SearchResultList> results_;

    bool built_ = false;
    SearchResults matches_;
    int page_ = 1;
    bool newSearch_ = true;
    std::vector<FoundQuote> laterRows_;
    bool pageUnfinished_ = false;
};

}  // namespace brioluz
