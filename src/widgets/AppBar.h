#pragma once
// The top bar of the home list, the search and the viewer: a status band, the bar with its title, an
// optional back-style left button, icon buttons on the right, a shadow strip and, when the first right
// button is the overflow icon and the menu's two layers are given, a drop-down menu of entries.
//
// The scene stacks its layers bottom to top: content with the bar, the catch layer, the menu layer.
// The menu thus lies over the catch-all, and the catch-all over the bar and the content.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"

namespace brioluz {

inline constexpr const char* kOverflowIcon = "more_vert";

// One entry of the drop-down menu: the text shown, which also names the entry's touch area (flows tap it
// by that name), and what it does once the menu has closed.
struct MenuEntry {
    std::string text;
    std::function<void()> action;
};

// The drop-down menu behind the overflow button, top to bottom.
struct AppBarMenu {
    engine::Group* catchLayer = nullptr;  // takes the touches around the open menu
    engine::GroupPtr layer;               // the panel and its entries
    std::vector<MenuEntry> entries;
};

struct BarButton {
    std::string icon;  // picture assets/icon-font/<icon>.png; also the touch area's name
    std::function<void()> action;
};

struct AppBarOptions {
    double toolBarHeight = 0;                      // required
    engine::Group* parent = nullptr;               // required
    bool includeStatusBar = true;                  // the status band (colorP700) above the bar
    std::optional<engine::Color> backgroundColor;  // default: a red gradient
    std::string title;
    engine::Color titleColor{1};
    std::string font = "Roboto-Regular.ttf";
    double fontSize = 18;
    std::optional<BarButton> leftButton;
    std::vector<BarButton> rightButtons;  // from the right edge inwards
    AppBarMenu menu;
};

class AppBar : public std::enable_shared_from_this<AppBar> {
  public:
    engine::GroupPtr group;
    std::shared_ptr<engine::Text> title;
    double rightPadding = 0;
    double statusBarHeight = 0;
    std::shared_ptr<engine::RectShape> background;
    std::shared_ptr<engine::RectShape> shadow;
    std::function<void()> leftAction;
    // Present with a menu: the panel, and each entry's touch area and text in the entries' order.
    std::shared_ptr<engine::RoundedRect> menuPanel;
    std::vector<std::shared_ptr<engine::RectShape>> menuEntryAreas;
    std::vector<std::shared_ptr<engine::Text>> menuEntryTexts;

    bool hasMenu() const { return menuPanel != nullptr; }
    // Where the menu is heading: true from the start of its opening until its closing begins.
    bool menuOpen() const { return menuOpen_; }
    // Opens a closed menu, closes an open one over 250 ms. Closing hides the catch-all at once unless
    // `keepCatchAll`; `then` runs when the animation is over (or has been interrupted).
    void toggleMenu(bool keepCatchAll = false, std::function<void()> then = {});
    // Takes the bar out of its parent, with its catch-all and its menu (search drops its bar each time
    // it hides).
    void removeSelf();
    // The overflow button's action: the catch-all shows and the menu opens (an open menu closes).
    void openMenu();

  private:
    friend std::shared_ptr<AppBar> makeAppBar(engine::Runtime&, AppBarOptions);
    void buildMenu(const AppBarMenu& menu, double x, double y);

    engine::Runtime* runtime_ = nullptr;
    engine::GroupPtr menuLayer_;
    std::shared_ptr<engine::RectShape> catchAll_;
    engine::TransitionHandle menuMove_;
    bool menuOpen_ = false;
    bool catchAllReady_ = true;
};

// Builds the bar into options.parent and returns it; nullptr (one console line) without a parent or a
// bar height. The bar's buttons hold the bar weakly: it works while the caller keeps it.
std::shared_ptr<AppBar> makeAppBar(engine::Runtime& runtime, AppBarOptions options);

// The picture a bar button's icon is drawn from.
std::string barIconPath(const std::string& icon);

}  // namespace brioluz
