#pragma once
// The top bar of the home list, the search and the viewer: a status band, the bar with its title, an
// optional back-style left button, icon buttons on the right, a shadow strip and, when the first right
// button is the overflow icon and a catch layer is given, a drop-down menu whose entries call named
// actions of the scene.
//
// The scene stacks its layers bottom to top: content with the bar, the catch layer, the menu layer.
// The menu thus lies over the catch-all, and the catch-all over the bar and the content.

#include <functional>
#include <map>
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

// The layer the menu is built into, with the scene's actions by name.
struct MenuLayer {
    engine::GroupPtr group;
    std::map<std::string, std::function<void()>> myFunctions;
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
    std::vector<BarButton> rightButton;  // from the right edge inwards
    std::vector<std::string> navBarMenuTexts;
    std::vector<std::string> navBarMenuItems;  // action names, parallel to the texts
};

class AppBar : public std::enable_shared_from_this<AppBar> {
  public:
    engine::GroupPtr group;
    std::shared_ptr<engine::Text> appbar;  // the title
    double rightPadding = 0;
    double statusBarHeight = 0;
    std::shared_ptr<engine::RectShape> back;
    std::shared_ptr<engine::RectShape> shadow;
    std::function<void()> listenerLeft;
    // Present with a menu.
    std::shared_ptr<engine::RoundedRect> menuNavBar;
    std::vector<std::shared_ptr<engine::RectShape>> itemMenuNavBar;
    std::vector<std::shared_ptr<engine::Text>> itemTextMenuNavBar;

    bool hasMenu() const { return menuNavBar != nullptr; }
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
    friend std::shared_ptr<AppBar> newNavigationBar(engine::Runtime&, engine::Group*, MenuLayer&,
                                                    AppBarOptions);
    void buildMenu(engine::Group& catchLayer, const MenuLayer& menuLayer, const AppBarOptions& o, double x,
                   double y);

    engine::Runtime* runtime_ = nullptr;
    engine::GroupPtr menuLayer_;
    std::shared_ptr<engine::RectShape> catchAll_;
    engine::TransitionHandle menuMove_;
    bool menuOpen_ = false;
    bool catchAllReady_ = true;
};

// Builds the bar into options.parent and returns it; nullptr (one console line) without a parent or a
// bar height. The bar's buttons hold the bar weakly: it works while the caller keeps it.
std::shared_ptr<AppBar> newNavigationBar(engine::Runtime& runtime, engine::Group* catchLayer,
                                         MenuLayer& menuLayer, AppBarOptions options);

}  // namespace brioluz
