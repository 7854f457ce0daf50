/*
 * Shows a window over the current scene with the list of other apps in two columns, and opens an
 * app's store page when its icon is released. The layout and the choice of store target are plain
 * calculations, kept apart from the code that creates objects or calls services. One shared window
 * record links the close button, the icons and the overlay stack: its closing flag makes the first
 * close the only one and stops further presses during the fade.
 */
#include "screens/other-apps/OtherAppsWindow.h"

#include <memory>

#include "content/Links.h"
#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/widgets/ScrollView.h"
#include "look/Typography.h"
#include "widgets/ListRowPress.h"
#include "widgets/Press.h"

namespace brioluz {

namespace {

// In a list 480 wide the columns are centred at 145 and 335.
constexpr double kColumnOffset = 95;  // from the middle to each column's centre
constexpr double kFirstRowY = 68;
constexpr double kNameGap = 22;  // from an icon's lower edge to its name's centre
constexpr double kRowGap = 130;  // from a row's names to the next row's icon centres
constexpr double kBottomSpace = 32;
constexpr double kListGap = 20;  // between the bar row and the list
constexpr double kFadeOutMs = 50;

// The open window: its group is held weakly, so the window goes with the scene it lies in.
struct OtherAppsWindow {
    AppContext& ctx;
    // The close button and the icons lie in this group and their closures own the window record,
    // so a strong pointer here would form a cycle that keeps both alive.
    std::weak_ptr<engine::Group> group;
    bool closing = false;
    // Filled in at the end of showOtherApps, because the stack entry's close function needs the
    // finished record.
    OverlayStack::Handle overlay = 0;
};

// By value: the caller may be the stack entry that this removes.
void closeWindow(std::shared_ptr<OtherAppsWindow> window) {
    // Both the close button and the stack's close function lead here; a second call during the
    // fade must not start another one.
    if (window->closing) return;
    window->closing = true;
    // Taken off the stack before the fade, so the back key no longer finds this window while it
    // disappears.
    window->ctx.overlays.remove(window->overlay);
    auto group = window->group.lock();
    // If the scene has already taken the group with it, there is nothing left to fade.
    if (!group) return;
    engine::Animation out;
    out.time = kFadeOutMs;
    out.set("alpha", 0);
    // The group leaves the scene only once it is fully transparent.
    out.onComplete = [](engine::Node& n) { n.removeSelf(); };
    window->ctx.runtime.transitions().to(group, out);
}

void showProblem(AppContext& ctx) {
    engine::showAlert(ctx.runtime, "Oops!",
                      "Ha ocurrido un problema inesperado. Por favor, inténtalo de nuevo.", {"OK"});
}

void openStorePage(AppContext& ctx, const OtherApp& app) {
    const StorePageTarget target = storePageTarget(app, ctx.platform, ctx.targetAppStore);
    // Stays false when the target is of neither kind, when the service is missing or when the call
    // reports failure; each of these ends in the alert.
    bool shown = false;
    if (target.kind == StorePageTarget::Kind::InAppPage) {
        engine::Store* store = ctx.services().store;
        shown = store && store->canShowStorePage() && store->showStorePage(target.value);
    } else if (target.kind == StorePageTarget::Kind::WebAddress) {
        engine::UrlOpener* urls = ctx.services().urls;
        shown = urls && urls->openUrl(target.value);
    }
    if (!shown) showProblem(ctx);
}

}  // namespace

std::span<const OtherApp> otherAppsFor(Platform platform) {
    if (platform == Platform::Ios) return kIosOtherApps;
    return kAndroidOtherApps;
}

// Google and Apple targets lead to a page inside the app, Amazon to a web address built from the
// package name. An app without the needed id gives a default target with no value.
StorePageTarget storePageTarget(const OtherApp& app, Platform platform, Store targetAppStore) {
    using Kind = StorePageTarget::Kind;
    if (targetAppStore == Store::Google || targetAppStore == Store::Apple) {
        // The id follows the platform, not the store: iOS uses appStoreId and any other platform
        // the package name.
        const std::string_view id = platform == Platform::Ios ? app.appStoreId : app.package;
        if (id.empty()) return {};
        return {Kind::InAppPage, std::string(id)};
    }
    if (targetAppStore == Store::Amazon && !app.package.empty())
        return {Kind::WebAddress, std::string(links::kAmazonPage) + std::string(app.package)};
    return {};
}

// Works out positions without creating anything. The area is given by its centre, so one at 240,
// 400 measuring 480 by 800 has its left and top at 0. Cover, close button and title use the area's
// own coordinates, while icons and names are relative to the list's content.
OtherAppsLayout otherAppsLayout(const OtherAppsArea& area, std::size_t count, double nameHeight) {
    OtherAppsLayout l;
    const double left = area.x - area.width / 2, top = area.y - area.height / 2;
    l.cover = {left, top, area.width, area.height};
    const double rowY = top + area.statusBar + fonts::kToolBarHeight / 2;
    // The centre lies 0.6 of the button's side in from the right edge, which leaves a margin of a
    // tenth of the side at full scale.
    l.close = {left + area.width - 0.6 * kOtherAppsCloseSide, rowY};
    l.title = {area.x, rowY};
    l.titleWidth = 0.7 * area.safeWidth;
    const double listTop = top + area.statusBar + fonts::kToolBarHeight + kListGap;
    // The list takes what remains from its top down to the area's lower edge.
    l.list = {left, listTop, area.width, top + area.height - listTop};
    l.nameWidth = 0.7 * area.safeWidth;
    double iconY = kFirstRowY;
    // Even indexes go left and odd ones right. If the icon side were 100, the first names would be
    // at 68 + 50 + 22 = 140 and the next icons at 270.
    for (std::size_t i = 0; i < count; ++i) {
        const bool rightColumn = i % 2 == 1;
        const double x = area.width / 2 + (rightColumn ? kColumnOffset : -kColumnOffset);
        const double nameY = iconY + kOtherAppsIconSide / 2 + kNameGap;
        l.icons.push_back({x, iconY});
        l.names.push_back({x, nameY});
        // The row advances only after its right column, so both apps of a pair share one height
        // and an odd last app stands alone on the left.
        if (rightColumn) iconY = nameY + kRowGap;
    }
    // The height follows the last name, half of whose height lies below its centre. With no apps
    // only the bottom space of 32 is left.
    l.scrollHeight = l.names.empty() ? kBottomSpace : l.names.back().y + nameHeight / 2 + kBottomSpace;
    return l;
}

void showOtherApps(AppContext& ctx) {
    const engine::Stage& s = ctx.runtime.stage();
    // The visible area may start off zero: an origin of -20 and a width of 520 give a centre of
    // 240.
    showOtherApps(ctx, s.originX() + s.visibleWidth() / 2, s.originY() + s.visibleHeight() / 2,
                  s.visibleWidth(), s.visibleHeight());
}

void showOtherApps(AppContext& ctx, double x, double y, double width, double height) {
    engine::Runtime& rt = ctx.runtime;
    const engine::Stage& stage = rt.stage();
    engine::Scene* scene = ctx.scenes().current();
    // With no current scene the window goes into the stage's overlay group instead.
    auto group = engine::newGroup(scene ? &scene->view() : &stage.overlay());
    auto window = std::make_shared<OtherAppsWindow>(OtherAppsWindow{ctx, group});

    const OtherAppsArea area{.x = x,
                             .y = y,
                             .width = width,
                             .height = height,
                             .statusBar = ctx.session.includeStatusBar ? stage.statusBarHeight() : 0,
                             .safeWidth = stage.visibleWidth() - stage.safeLeft() - stage.safeRight()};
    const std::span<const OtherApp> apps = otherAppsFor(ctx.platform);
    // A name height of 0 will do for this first pass, since only the scroll height depends on it,
    // not the positions.
    OtherAppsLayout layout = otherAppsLayout(area, apps.size(), 0);

    auto cover = engine::newRect(group.get(), layout.cover.centerX(), layout.cover.centerY(),
                                 layout.cover.width, layout.cover.height);
    cover->setFillColor(engine::Color(1, 0.98));
    // Touches and taps on the cover are reported as handled, so they do not go on to the scene
    // beneath.
    cover->onTouch = [](const engine::TouchEvent&) { return true; };
    cover->onTap = [](const engine::TapEvent&) { return true; };

    // If the picture cannot be made there is no button, but the overlay entry pushed below can
    // still close the window.
    if (auto close = engine::newPicture(group.get(), "assets/close.png", layout.close.x, layout.close.y,
                                        kOtherAppsCloseSide, kOtherAppsCloseSide)) {
        close->setScale(0.8, 0.8);
        close->setAlpha(0.4);
        close->setName("closeGames");
        makePressable(rt.touches(), *close,
                      {.abandonDistance = kOtherAppsCloseSide,
                       .accepts = [window] { return !window->closing; },
                       .onPress = {},
                       .onRelease = [window](const engine::TouchEvent&) { closeWindow(window); }});
    }

    engine::newText(group.get(), {.text = ctx.platform == Platform::Ios ? "Nuestros juegos en la App Store"
                                                                        : "Nuestros juegos en la Play Store",
                                  .x = layout.title.x,
                                  .y = layout.title.y,
                                  .width = layout.titleWidth,
                                  .font = std::string(fonts::kMedText),
                                  .fontSize = fonts::kFontSizeTitle - 3,
                                  .align = engine::TextAlign::Center,
                                  .color = engine::Color(0, 0.8)});

    auto list = engine::ScrollView::create(rt, {.frame = layout.list});
    group->insert(list);
    double nameHeight = 0;
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const OtherApp& app = apps[i];
        if (auto icon = engine::newPicture(&list->content(), "assets/" + std::string(app.icon) + ".png",
                                           layout.icons[i].x, layout.icons[i].y, kOtherAppsIconSide,
                                           kOtherAppsIconSide)) {
            icon->setName(std::string(app.name));
            // The app entry is copied into the closure, whereas ctx is held by reference and must
            // outlive the icons.
            makeListRowPressable(rt.touches(), *icon, list,
                                 {.accepts = [window] { return !window->closing; },
                                  .onRelease = [&ctx, app] { openStorePage(ctx, app); }});
        }
        auto name = engine::newText(&list->content(), {.text = std::string(app.name),
                                                       .x = layout.names[i].x,
                                                       .y = layout.names[i].y,
                                                       .width = layout.nameWidth,
                                                       .fontSize = 22,
                                                       .align = engine::TextAlign::Center,
                                                       .color = engine::Color(0, 0.6)});
        // After the loop this is the height of the last name, the one that decides where the
        // content ends.
        nameHeight = name->height();
    }
    // The second pass uses the measured height, so a last name that wraps onto several lines is
    // not cut off: one 60 high adds 30 below its centre before the bottom space.
    list->setScrollHeight(otherAppsLayout(area, apps.size(), nameHeight).scrollHeight);

    // The entry is filed under the current scene's name, and its handle is kept so that
    // closeWindow can remove it.
    window->overlay = ctx.overlays.push(ctx.scenes().currentName(), [window] { closeWindow(window); });
}

}  // namespace brioluz
