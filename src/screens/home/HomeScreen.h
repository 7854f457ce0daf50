#pragma once
// The home list: under the app bar, one scrolling list of the search entry, the favourites, the own
// quotes, all quotes and the 36 categories, each with its number of quotes. A row opens the viewer on
// that source, or the search. The bar leads to the reminder settings, the theme panel and the overflow
// menu.

#include <memory>
#include <vector>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "screens/home/HomeRows.h"
#include "widgets/AppBar.h"
#include "widgets/FastScrollThumb.h"
#include "widgets/ScreenTimers.h"
#include "widgets/ThemePicker.h"

namespace brioluz {

class HomeScreen : public engine::Scene {
  public:
    explicit HomeScreen(AppContext& ctx) : ctx_(ctx) {}
    ~HomeScreen() override;

    void create(const engine::SceneParams& params) override;
    void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
    void hide(engine::ScenePhase phase) override;
    bool onBackListener() override;

    // The list's scroll height and the own-quotes count, as they stand now.
    void updateHeight();
    // The home variant of the rate check.
    void checkToShowRateWindow();

    bool isTheme() const { return isTheme_; }
    bool backAllowed() const { return backAllowed_; }

  private:
    struct Row {
        HomeRow info;
        std::shared_ptr<engine::RectShape> area;
        std::shared_ptr<engine::Text> countText;
        bool selected = false;
        bool isActive = true;
    };

    void buildBar();
    void buildList();
    void buildRow(std::size_t index);
    void recolour();
    void onRowReleased(std::size_t index);
    void openThemePanel();
    void exitApp();

    AppContext& ctx_;
    ScreenTimers later_{ctx_.runtime.timers()};
    // A row was released and its screen is being opened: the other rows wait until home shows again,
    // so the highlight stays on the row that opened.
    bool opening_ = false;
    engine::GroupPtr listLayer_, themeLayer_, catchLayer_, menuLayer_;
    std::shared_ptr<AppBar> bar_;
    engine::ScrollViewPtr list_;
    std::unique_ptr<FastScrollThumb> thumb_;
    std::shared_ptr<ThemePicker> themePicker_;
    std::vector<Row> rows_;
    engine::AlertPtr exitAlert_;
    double contentHeight_ = 0;
    bool isTheme_ = false;
    bool backAllowed_ = false;
};

}  // namespace brioluz
