// The other-apps window: the lists, where a tap leads in each build, the grid, and the window on the
// simulated phone (store pages, the alert, drags that scroll, closing).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/widgets/ScrollView.h"
#include "screens/other-apps/OtherAppsWindow.h"
#include "tests/support/ShownText.h"
#include "tests/support/StoreFixture.h"

namespace brioluz {
namespace {

// Both lists are checked entry by entry, since a missing id or icon would otherwise show up only
// when that one app is drawn or tapped.
TEST(OtherAppsLists, EachEntryCarriesTheIdItsPlatformOpensAndADrawnIcon) {
    for (const std::string platform : {"ios", "android"}) {
        const auto apps = otherAppsFor(platformNamed(platform));
        EXPECT_GE(apps.size(), 4u) << platform;
        std::set<std::string_view> names;
        for (const OtherApp& app : apps) {
            // insert reports false for a name already in the set. Names must be unique because an
            // icon on the stage is found by its app's name.
            EXPECT_TRUE(names.insert(app.name).second) << app.name;
            // The entry needs only the id its own platform opens: appStoreId on iOS, the package
            // on Android.
            EXPECT_FALSE((platform == "ios" ? app.appStoreId : app.package).empty()) << app.name;
            // The icon field is a path below assets without its extension, so ".png" is added
            // here.
            EXPECT_TRUE(std::filesystem::exists(std::string(BRIOLUZ_RESOURCES) + "/assets/" +
                                                std::string(app.icon) + ".png"))
                << app.icon;
        }
    }
    // Different addresses show that the platforms have two separate lists and do not share one.
    EXPECT_NE(otherAppsFor(Platform::Ios).data(), otherAppsFor(Platform::Android).data());
}

// Platform and store together decide the target. Google and Apple pages open inside the app by id,
// Amazon gets a web address that ends in the package, and a store without a page gives None with
// an empty value.
TEST(StorePageTarget, FollowsTheBuildsStore) {
    using Kind = StorePageTarget::Kind;
    struct Case {
        std::string platform, store;
        Kind kind;
        std::string value;
    };
    for (const auto& c :
         std::vector<Case>{{"android", "google", Kind::InAppPage, "com.brioluz.sopadeletras"},
                           {"ios", "apple", Kind::InAppPage, "1498027135"},
                           {"android", "amazon", Kind::WebAddress,
                            "https://www.amazon.com/gp/mas/dl/android?p=com.brioluz.sopadeletras"},
                           {"android", "huawei", Kind::None, ""}}) {
        const StorePageTarget t =
            storePageTarget(kSopaDeLetras, platformNamed(c.platform), storeNamed(c.store));
        EXPECT_EQ(t.kind, c.kind) << c.store;
        EXPECT_EQ(t.value, c.value) << c.store;
    }
    // An app missing from a store has no page there.
    EXPECT_EQ(storePageTarget(kBuenosDias, Platform::Android, Store::Amazon).kind, Kind::None);
    EXPECT_EQ(storePageTarget(kCrucigramas, Platform::Ios, Store::Apple).kind, Kind::None);
}

// The area is given by its centre and size, so its left edge is 384 - 300 = 84 and its top 512 -
// 512 = 0. The cover, the close icon and the list are placed from these edges.
TEST(OtherAppsLayout, TwoColumnsUnderTheBarRow) {
    const OtherAppsArea area{
        .x = 384, .y = 512, .width = 600, .height = 1024, .statusBar = 40, .safeWidth = 560};
    const OtherAppsLayout l = otherAppsLayout(area, 5, 26);
    EXPECT_EQ(l.cover, (engine::Rect{84, 0, 600, 1024}));
    // The right edge lies at 84 + 600 = 684, and the close icon 39 inside it.
    EXPECT_DOUBLE_EQ(l.close.x, 684 - 39);
    // The row of the title and close icon starts below the status bar, so its centre is 40 + 42.5
    // = 82.5.
    EXPECT_DOUBLE_EQ(l.close.y, 40 + 42.5);
    EXPECT_DOUBLE_EQ(l.title.y, l.close.y);
    EXPECT_DOUBLE_EQ(l.titleWidth, 392);
    // The list starts 105 below the status bar, at 145, and takes the rest of the height: 1024 -
    // 145 = 879.
    EXPECT_EQ(l.list, (engine::Rect{84, 145, 600, 879}));
    // Icon positions count from the list's own left edge, not the stage's: 205 and 395 lie evenly
    // around 300, the middle of a width of 600. Rows are 217 apart, and a lone fifth icon stays in
    // the left column.
    const std::vector<engine::Point> icons{{205, 68}, {395, 68}, {205, 285}, {395, 285}, {205, 502}};
    EXPECT_EQ(l.icons, icons);
    for (std::size_t i = 0; i < icons.size(); ++i)
        EXPECT_EQ(l.names[i], (engine::Point{icons[i].x, icons[i].y + 87}));
    // The lowest icon sets the height of the content: 502 + 87 + 13 + 32 = 634, less than the
    // list's 879, so this grid has no need to scroll.
    EXPECT_DOUBLE_EQ(l.scrollHeight, 502 + 87 + 13 + 32);

    // Leaves statusBar at its default, and everything moves up by the 40 of the first area: the
    // close icon from 82.5 to 42.5, the list from 145 to 105. A count of no apps is accepted too.
    const OtherAppsLayout noBar =
        otherAppsLayout({.x = 384, .y = 512, .width = 768, .height = 1024, .safeWidth = 768}, 0, 26);
    EXPECT_DOUBLE_EQ(noBar.close.y, 42.5);
    EXPECT_DOUBLE_EQ(noBar.list.y, 105);
}

class OtherAppsWindow : public testing::StoreTest {
  protected:
    // Opens the phone for the given profile first, so one test can call this several times and
    // compare builds.
    void openWindow(const std::string& profile) {
        openPhone(profile);
        ctx->session.includeStatusBar = true;  // as after the splash
        const engine::Stage& s = stage();
        // The window is placed by its centre, so half the visible size is added to the stage's
        // origin.
        showOtherApps(*ctx, s.originX() + s.visibleWidth() / 2, s.originY() + s.visibleHeight() / 2,
                      s.visibleWidth(), s.visibleHeight());
        host->advance(20);
    }
    engine::NodePtr find(const std::string& name) { return stage().findByName(name); }
    bool seen(const std::string& text) { return testing::isTextShown(stage(), text); }
    // Null when the icon is missing or its grandparent is no ScrollView, so callers assert on the
    // result before using it.
    std::shared_ptr<engine::ScrollView> list() {
        auto icon = find("Sopa de Letras");
        if (!icon) return nullptr;
        // The icon lies in the list's content group, which lies in the list.
        return std::dynamic_pointer_cast<engine::ScrollView>(icon->parent()->parent()->shared_from_this());
    }
};

TEST_F(OtherAppsWindow, ATapOpensTheStorePageByTheIdOfThePlatform) {
    struct Case {
        std::string profile, kind, field, value;
    };
    for (const auto& c :
         std::vector<Case>{{"android", "storePage", "appId", "com.brioluz.sopadeletras"},
                           {"iphone", "storePage", "appId", "1498027135"},
                           {"amazon", "openUrl", "url",
                            "https://www.amazon.com/gp/mas/dl/android?p=com.brioluz.sopadeletras"}}) {
        openWindow(c.profile);
        auto icon = find("Sopa de Letras");
        ASSERT_TRUE(icon) << c.profile;
        tap(centreOf(*icon));
        const auto lines = handedOver(c.kind);
        // Exactly one hand-over: a tap that opened the page twice would fail here. It is an ASSERT
        // because the next line reads the first entry.
        ASSERT_EQ(lines.size(), 1u) << c.profile;
        EXPECT_EQ(lines[0][c.field], c.value) << c.profile;
        EXPECT_FALSE(topAlert()) << c.profile;
        // Going to the store must leave the window open, so the user comes back to the same list.
        EXPECT_TRUE(find("closeGames")) << c.profile;
    }
}

TEST_F(OtherAppsWindow, AStorePageThatCannotShowGetsTheAlert) {
    openWindow("android");
    // Switched off after the window is open, so the list itself is unaffected and only the tap
    // meets the failure.
    phone->store().options().storePageAvailable = false;
    tap(centreOf(*find("Sudoku Clásico")));
    const engine::AlertPtr alert = topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Oops!");
    EXPECT_EQ(alert->message(), "Ha ocurrido un problema inesperado. Por favor, inténtalo de nuevo.");
    EXPECT_EQ(alert->buttons(), std::vector<std::string>{"OK"});
}

TEST_F(OtherAppsWindow, TheTitleNamesThePlatformsStore) {
    openWindow("iphone");
    EXPECT_TRUE(seen("Nuestros juegos en la App Store"));
    openWindow("android");
    EXPECT_TRUE(seen("Nuestros juegos en la Play Store"));
}

TEST_F(OtherAppsWindow, ADragThatStartsOnAnIconScrollsAndOpensNothing) {
    // A short screen, so the grid is taller than the list.
    openPhone("android");
    const engine::Stage& s = stage();
    // A height of 600 with its centre at 300 covers the top 600 of the stage.
    showOtherApps(*ctx, s.originX() + s.visibleWidth() / 2, s.originY() + 300, s.visibleWidth(), 600);
    host->advance(20);
    auto view = list();
    ASSERT_TRUE(view);
    // Without this the test could pass for the wrong reason: a list with nothing to scroll would
    // prove nothing about drags.
    ASSERT_GT(view->scrollHeight(), view->viewHeight());
    const engine::Point from = centreOf(*find("Crucigramas"));
    drag(from, {from.x, from.y - 150});
    host->advance(1000);
    // The finger moved up by 150. The bound of -50 asks only for a clear scroll, not for an exact
    // distance.
    EXPECT_LT(view->contentOffset(), -50);
    EXPECT_TRUE(handedOver("storePage").empty());
}

TEST_F(OtherAppsWindow, TheCloseIconAndTheBackKeyCloseOnlyTheWindow) {
    for (const bool byKey : {false, true}) {
        openWindow("android");
        auto behind = engine::newRect(&layer(), 384, 512, 768, 1024);
        // Sent below the window, so a touch reaches this rectangle only if the window lets it
        // through.
        behind->toBack();
        int touchesBehind = 0;
        // The comma expression counts the touch and then returns true, which marks it as handled.
        behind->onTouch = [&touchesBehind](const engine::TouchEvent&) { return ++touchesBehind, true; };
        tap({384, 600});  // the white sheet lets nothing through
        EXPECT_EQ(touchesBehind, 0);
        ASSERT_FALSE(ctx->overlays.empty());
        if (byKey) {
            ctx->overlays.backKey();
        } else {
            tap(centreOf(*find("closeGames")));
        }
        // The window leaves the overlay list at once, while its nodes are given 100 ms to go.
        EXPECT_TRUE(ctx->overlays.empty());
        host->advance(100);
        EXPECT_FALSE(find("closeGames")) << byKey;
        EXPECT_FALSE(find("Sopa de Letras")) << byKey;
        EXPECT_TRUE(handedOver("storePage").empty());
        tap({384, 600});
        // The same point now reaches the rectangle, so no invisible sheet was left behind. The
        // check is "more than 0" because one tap can deliver several touch events.
        EXPECT_GT(touchesBehind, 0) << byKey;
    }
}

}  // namespace
}  // namespace brioluz
