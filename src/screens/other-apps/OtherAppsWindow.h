#pragma once
// The window that lists the maker's other apps: a full-screen white sheet with a title, a close icon
// ("closeGames") and a two-column grid of icons with their names in a scroll view. Tapping an icon
// (named by its app's display name) opens that app's page in the store.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/OtherAppList.h"
#include "engine/display/Geometry.h"
#include "model/Platform.h"

namespace brioluz {

struct AppContext;

// The list shown on a platform, in its order.
std::span<const OtherApp> otherAppsFor(Platform platform);

// Where a tap on an entry leads in a build for a store on a platform.
struct StorePageTarget {
    enum class Kind { InAppPage, WebAddress, None };
    Kind kind = Kind::None;
    std::string
        value;  // the app id for the in-app page (package on Android, App Store id on iOS), or the address
};
StorePageTarget storePageTarget(const OtherApp& app, Platform platform, Store targetAppStore);

// The area the window covers (centre and size, content units) and the screen around it.
struct OtherAppsArea {
    double x = 0, y = 0, width = 0, height = 0;
    double statusBar = 0;  // the status bar's height while it shows, else 0
    double safeWidth = 0;
};

struct OtherAppsLayout {
    engine::Rect cover;
    engine::Point close;  // the close icon's centre
    engine::Point title;  // the title's centre
    double titleWidth = 0;
    engine::Rect list;  // the scroll view, in content coordinates
    // In the list's content: icon centres and the names' centres under them, entry by entry.
    std::vector<engine::Point> icons, names;
    double nameWidth = 0;
    double scrollHeight = 0;
};

inline constexpr double kOtherAppsIconSide = 130;
inline constexpr double kOtherAppsCloseSide = 65;

// The window's pieces for `count` entries whose names are `nameHeight` tall.
OtherAppsLayout otherAppsLayout(const OtherAppsArea& area, std::size_t count, double nameHeight);

// Opens the window over the current scene, centred on (x, y) and covering width by height. The back
// key closes it through the overlay stack.
void showOtherApps(AppContext& ctx, double x, double y, double width, double height);
// Opens the window over the whole visible screen, as the app bar's menu does on every screen.
void showOtherApps(AppContext& ctx);

}  // namespace brioluz
