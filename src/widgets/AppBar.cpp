/*
 * Builds a screen's top bar with its icons, title and shadow, and runs the optional overflow menu
 * that grows from the bar's right side. makeAppBar() lays out and wires everything once; the menu
 * comes last and lives in layers the caller supplies, outside the bar's own group. Opening and
 * closing both go through toggleMenu(), which flips one open flag and animates the layer, while a
 * screen-wide catch-all closes the menu when touched elsewhere. Work that must wait for the menu
 * to close is passed along as a continuation and runs when the move ends.
 */
#include "widgets/AppBar.h"

#include <cstdio>

#include "engine/display/Display.h"
#include "look/Palette.h"
#include "widgets/BarLayout.h"
#include "widgets/Press.h"

namespace brioluz {

namespace {

constexpr double kMenuMs = 250;
// Pause after a closing that began on the catch-all, before it takes presses again. With the
// closing move that makes 250 + 200 = 450 ms from lifting the finger.
constexpr double kCatchAllRestMs = 200;
// A closed menu rests at this tiny scale and is hidden separately through its visibility.
constexpr double kClosedScale = 0.001;
constexpr double kIconAlpha = 0.8;

const engine::LinearGradient kDefaultBarFill{{0.8235, 0.0117, 0}, {0.1137, 0.0039, 0}};

// A touch area behind the bar, in the bar's colour so it is never seen.
std::shared_ptr<engine::RectShape> addTouchArea(engine::Group& g, double x, double y, double side) {
    auto area = engine::newRect(&g, x, y, side, side);
    area->setFillColor(Colors{}.colorP500);
    return area;
}

// The icon over the bar carries the icon's name: it is what a person sees and points at.
void addIcon(engine::Group& g, double x, double y, const std::string& icon) {
    if (auto p = engine::newPicture(&g, barIconPath(icon), x, y, kBarIconSize, kBarIconSize)) {
        p->setAlpha(kIconAlpha);
        p->setName(icon);
    }
}

}  // namespace

std::string barIconPath(const std::string& icon) {
    return "assets/icon-font/" + icon + ".png";
}

std::shared_ptr<AppBar> makeAppBar(engine::Runtime& runtime, AppBarOptions o) {
    // Callers have to expect a null bar from here; nothing has been added to the scene yet.
    if (!o.parent || o.toolBarHeight <= 0) {
        std::fprintf(stderr, "app bar: a parent group and a bar height are required\n");
        return nullptr;
    }
    const ScreenBox screen = ScreenBox::of(runtime.stage());
    BarLayoutInput in;
    in.toolBarHeight = o.toolBarHeight;
    in.includeStatusBar = o.includeStatusBar;
    in.hasLeftButton = o.leftButton.has_value();
    in.rightButtons = static_cast<int>(o.rightButtons.size());
    const BarLayout l = barLayout(screen, in);

    auto bar = std::make_shared<AppBar>();
    bar->runtime_ = &runtime;
    bar->statusBarHeight = l.bandHeight;
    bar->rightPadding = l.rightPadding;
    bar->group = engine::newGroup(o.parent);
    engine::Group& g = *bar->group;
    engine::TouchDispatcher& touches = runtime.touches();
    // The touch closures hold the bar weakly. The bar owns the group they hang under, so a strong
    // pointer in them could keep the bar alive after its screen has dropped it.
    std::weak_ptr<AppBar> weak = bar;

    if (l.bandHeight > 0) {
        auto band =
            engine::newRect(&g, screen.centerX(), screen.top + l.bandHeight / 2, screen.width, l.bandHeight);
        band->setFillColor(Colors{}.colorP700);
    }

    // Touch areas first, so the bar covers them.
    const bool withMenu = o.menu.catchLayer && o.menu.layer && !o.rightButtons.empty() &&
                          o.rightButtons.front().icon == kOverflowIcon;
    for (std::size_t i = 0; i < o.rightButtons.size(); ++i) {
        auto area = addTouchArea(g, l.rightIconX[i], l.barY, kRightTouchSize);
        std::function<void()> action = o.rightButtons[i].action;
        // With a menu, the first right button opens it and the action given for that button is not
        // used. The other buttons keep their own.
        if (i == 0 && withMenu) {
            action = [weak] {
                if (auto b = weak.lock()) b->openMenu();
            };
        }
        PressOptions press;
        press.abandonDistance = kRightTouchSize;
        press.onRelease = [action](const engine::TouchEvent&) {
            if (action) action();
        };
        makePressable(touches, *area, std::move(press));
    }
    if (o.leftButton) {
        // The left action is looked up in the bar at each release, so replacing leftAction later
        // takes effect. The right buttons' actions are copied into their closures and stay fixed.
        bar->leftAction = o.leftButton->action;
        auto area = addTouchArea(g, l.leftIconX, l.barY, kLeftTouchSize);
        PressOptions press;
        press.abandonDistance = kLeftTouchSize;
        press.onRelease = [weak](const engine::TouchEvent&) {
            auto b = weak.lock();
            if (b && b->leftAction) b->leftAction();
        };
        makePressable(touches, *area, std::move(press));
    }
    bar->background = engine::newRect(&g, l.barX, l.barY, l.barWidth, o.toolBarHeight);
    if (o.backgroundColor) {
        bar->background->setFillColor(*o.backgroundColor);
    } else {
        bar->background->setFill(kDefaultBarFill);
    }

    if (o.leftButton) addIcon(g, l.leftIconX, l.barY, o.leftButton->icon);
    for (std::size_t i = 0; i < o.rightButtons.size(); ++i)
        addIcon(g, l.rightIconX[i], l.barY, o.rightButtons[i].icon);

    bar->title = engine::newText(&g, {.text = o.title,
                                      .x = l.titleLeft,
                                      .y = l.barY,
                                      .font = o.font,
                                      .fontSize = o.fontSize,
                                      .color = o.titleColor});
    // Anchored at its left edge, the title keeps its start when its text is shortened or replaced.
    bar->title->setAnchorX(0);

    bar->shadow =
        engine::newRect(&g, screen.centerX(), l.shadowTop + kShadowHeight / 2, screen.width, kShadowHeight);
    // The gradient's 0.5 and the shape's own alpha of 0.5 multiply, so the shadow is at most 0.25
    // opaque.
    bar->shadow->setFill(engine::LinearGradient{engine::Color(0, 0.5), engine::Color(0, 0)});
    bar->shadow->setAlpha(0.5);

    if (withMenu) bar->buildMenu(o.menu, l.menuX, l.menuY);
    return bar;
}

void AppBar::buildMenu(const AppBarMenu& menu, double x, double y) {
    const ScreenBox screen = ScreenBox::of(runtime_->stage());
    engine::TouchDispatcher& touches = runtime_->touches();
    engine::Timers& timers = runtime_->timers();
    // This needs a shared pointer to own the bar already, so it cannot be called from the
    // constructor. It also needs runtime_, which makeAppBar() sets first.
    std::weak_ptr<AppBar> weak = weak_from_this();

    catchAll_ = engine::newRect(menu.catchLayer, screen.centerX(), screen.top + screen.height / 2,
                                screen.width, screen.height);
    catchAll_->setFillColor(engine::Color(1, 0.01));
    catchAll_->setVisible(false);
    catchAll_->setName("menuCatchAll");
    catchAll_->swallowTouches = true;
    catchAll_->onTap = [](const engine::TapEvent&) { return true; };
    // A press counts only if its start took the focus, which happens only while catchAllReady_ is
    // set. Touches during the closing move and the pause after it are still absorbed, but they
    // take no focus and so cannot toggle the menu open again.
    catchAll_->onTouch = [weak, &touches, &timers](const engine::TouchEvent& e) {
        auto b = weak.lock();
        if (!b) return true;
        if (e.phase == engine::TouchPhase::Began) {
            if (b->catchAllReady_) touches.setFocus(b->catchAll_.get(), e.id);
        } else if ((e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Cancelled) &&
                   touches.focus(e.id) == b->catchAll_.get()) {
            touches.setFocus(nullptr, e.id);
            b->catchAllReady_ = false;
            // The catch-all stays visible through the closing move and the pause, so a quick
            // second tap does not reach what lies below. When the pause ends it is hidden only if
            // the menu has not been opened again in the meantime.
            b->toggleMenu(true, [weak, &timers] {
                timers.start(kCatchAllRestMs, [weak] {
                    auto bar = weak.lock();
                    if (!bar) return;
                    if (!bar->menuOpen_) bar->catchAll_->setVisible(false);
                    bar->catchAllReady_ = true;
                });
            });
        }
        return true;
    };

    const std::size_t n = menu.entries.size();
    menuLayer_ = menu.layer;
    engine::Group& m = *menuLayer_;
    // The layer's origin is the menu's top-right corner, so it grows from and shrinks into that corner.
    m.setPosition(x, y);
    // The extra 4 leaves 2 units above the first entry and 2 below the last. If entries were 50
    // high, two of them would give a panel of 104 with centres at 27 and 77. With the origin at
    // the right corner, x runs from -kMenuWidth to 0.
    menuPanel =
        engine::newRoundedRect(&m, 0, 0, kMenuWidth, kMenuEntryHeight * static_cast<double>(n) + 4, 5);
    menuPanel->setAnchor(1, 0);
    menuPanel->setFillColor(engine::Color(1));
    menuPanel->setStroke({1, engine::Color(0, 0.1)});
    menuPanel->swallowTouches = true;
    menuPanel->onTap = [](const engine::TapEvent&) { return true; };
    menuPanel->onTouch = [](const engine::TouchEvent&) { return true; };

    for (std::size_t i = 0; i < n; ++i) {
        const MenuEntry& entry = menu.entries[i];
        const double cy = 2 + kMenuEntryHeight * (static_cast<double>(i) + 0.5);
        auto item = engine::newRect(&m, -kMenuWidth / 2, cy, kMenuWidth, kMenuEntryHeight);
        item->setFillColor(engine::Color(1, 0.01));
        item->setName(entry.text);
        auto text = engine::newText(&m, {.text = entry.text,
                                         .x = -kMenuWidth + 30,
                                         .y = cy,
                                         .font = "Roboto-Regular.ttf",
                                         .fontSize = 21,
                                         .color = engine::Color(0)});
        text->setAnchorX(0);
        std::function<void()> action = entry.action;
        // The closure is stored in the item itself, so a shared pointer to the item in it would
        // form a cycle and the item would never be freed.
        engine::RectShape* raw = item.get();
        // Off from the tap until the menu has closed and the action has run.
        auto active = std::make_shared<bool>(true);
        // The first press that ends clears active, and a new one gets no focus until the
        // continuation sets it again, so a double tap runs the action once. The flag is shared
        // because the continuation outlives this call.
        item->onTouch = [weak, raw, action, active, &touches](const engine::TouchEvent& e) {
            auto b = weak.lock();
            if (!b) return true;
            if (e.phase == engine::TouchPhase::Began) {
                if (*active) touches.setFocus(raw, e.id);
            } else if ((e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Cancelled) &&
                       touches.focus(e.id) == raw) {
                touches.setFocus(nullptr, e.id);
                *active = false;
                // The action waits for the closing move, so whatever it opens does not appear
                // under a menu that is still shrinking. The catch-all is hidden at once here.
                b->toggleMenu(false, [action, active] {
                    if (action) action();
                    *active = true;
                });
            }
            return true;
        };
        menuEntryAreas.push_back(item);
        menuEntryTexts.push_back(text);
    }
    // This is the state a finished closing leaves behind, so the first opening starts from the
    // same values as later ones.
    m.setScale(kClosedScale, kClosedScale);
    m.setAlpha(0);
    m.setVisible(false);
}

void AppBar::removeSelf() {
    // The running move is cancelled before the layer is emptied, so its finish handler and
    // continuation run while the entries still exist. The layer belongs to the caller, so it is
    // cleared but not removed from the scene.
    if (menuLayer_) {
        runtime_->transitions().cancel(menuLayer_.get());
        menuLayer_->clear();
    }
    if (catchAll_) catchAll_->removeSelf();
    if (group) group->removeSelf();
    catchAll_.reset();
    menuLayer_.reset();
    menuPanel.reset();
    menuEntryAreas.clear();
    menuEntryTexts.clear();
    menuOpen_ = false;
}

void AppBar::openMenu() {
    if (!menuLayer_) return;
    // toggleMenu() never shows the catch-all, it only hides it, so it has to be made visible here
    // before an opening.
    if (!menuOpen_) catchAll_->setVisible(true);
    toggleMenu();
}

void AppBar::toggleMenu(bool keepCatchAll, std::function<void()> then) {
    // Without a menu there is nothing to wait for, so the continuation runs at once and the
    // caller's work is not lost.
    if (!menuLayer_) {
        if (then) then();
        return;
    }
    engine::Transitions& transitions = runtime_->transitions();
    // An interrupted move ends at once with its end values and its continuation.
    if (menuMove_) transitions.cancel(menuMove_);
    // The flag is read after the cancel, because the interrupted move's continuation has run by
    // then and may have changed it. The layer is likewise shown only now: an interrupted closing
    // has just hidden it in its finish handler.
    const bool opening = !menuOpen_;
    menuOpen_ = opening;
    if (opening) {
        menuLayer_->setVisible(true);
    } else if (!keepCatchAll) {
        catchAll_->setVisible(false);
    }
    const double scale = opening ? 1 : kClosedScale;
    const double alpha = opening ? 1 : 0;
    engine::Animation a;
    a.time = kMenuMs;
    a.easing = engine::easing::outCubic;
    a.set("xScale", scale).set("yScale", scale).set("alpha", alpha);
    // Completion and cancellation share this handler, so the layer lands on exact end values and
    // the continuation runs either way. For a closing that means scale 0.001, alpha 0 and hidden,
    // then the chosen entry's action. The continuation comes last so that it finds the menu
    // settled.
    auto finish = [opening, scale, alpha, then](engine::Node& node) {
        node.setScale(scale, scale);
        node.setAlpha(alpha);
        if (!opening) node.setVisible(false);
        if (then) then();
    };
    a.onComplete = finish;
    a.onCancel = finish;
    menuMove_ = transitions.to(menuLayer_, a);
}

}  // namespace brioluz
