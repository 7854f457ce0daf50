/*
 * Checks the simulated phone as a whole: one object built from options that hands the app its
 * services and gives the host its own view of the same state. The app's side goes through
 * services(), while the host's side grants permissions, looks into the notification shade and
 * moves time on by calling frame. A test acts on one side and looks for the effect on the other,
 * or in the home folder on disk.
 */
#include "engine/sim/services/SimPhone.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

using namespace engine;

namespace {
// A platform other than "ios" is given the Google store and system version 14, whatever the level:
// phone("android", 34) is named "android34".
DeviceProfile phone(const std::string& platform, int apiLevel) {
    DeviceProfile d;
    d.name = platform + std::to_string(apiLevel);
    d.platform = platform;
    d.store = platform == "ios" ? "apple" : "google";
    d.apiLevel = apiLevel;
    d.systemVersion = platform == "ios" ? "17.0" : "14";
    d.packageName = "com.example.notes";
    return d;
}
}  // namespace

TEST(SimPhone, ServicesShareOneHome) {
    TempFolder dir;
    long long now = 1768467600;
    SimPhoneOptions options;
    options.home = dir / "phone";
    options.device = phone("android", 34);
    options.wallSeconds = [&] { return now; };
    auto sim = SimPhone::create(options);
    ASSERT_TRUE(sim);
    const Services& s = sim->services();
    // Stops here if a service is absent, because the lines below follow these pointers without
    // asking again.
    ASSERT_TRUE(s.files && s.preferences && s.notifications && s.permissions && s.share && s.clipboard &&
                s.store && s.urls && s.photos && s.system && s.control);
    EXPECT_EQ(s.system->platform(), "android");
    EXPECT_EQ(s.system->androidApiLevel(), 34);
    EXPECT_EQ(s.system->packageName(), "com.example.notes");

    ASSERT_TRUE(s.preferences->write("app", {{"level", 4.0}}));
    EXPECT_TRUE(std::filesystem::exists(dir / "phone/Preferences/app.json"));
    Image card(40, 30);
    EXPECT_EQ(s.photos->savePicture(card), "IMG_0001.png");
    EXPECT_EQ(s.photos->savePicture(card), "IMG_0002.png");
    auto back = loadImage(dir / "phone/Gallery/IMG_0001.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 40);
    EXPECT_EQ(back->height(), 30);

    // Android 14 keeps notifications out of the shade until the permission is granted.
    s.notifications->schedule(10, "sin permiso", {});
    // The time is handed to frame directly while now itself stays put: this is 1768467610, when
    // the ten-second notification falls due.
    sim->frame(now + 10, AppRunState::Suspended);
    EXPECT_TRUE(sim->notifications().shade().empty());
    sim->permissions().set(kPostNotifications, true);
    s.notifications->schedule(10, "con permiso", {});
    sim->frame(now + 20, AppRunState::Suspended);
    // One and not two: granting the permission lets the second notification through but does not
    // bring back the first, whose time came while it was still refused.
    ASSERT_EQ(sim->notifications().shade().size(), 1u);

    // A copy, not a reference, so that the comparison after reinstall is with the old pointers and
    // not of the phone's current set with itself.
    const Services before = sim->services();
    ASSERT_TRUE(sim->reinstall());
    EXPECT_EQ(sim->services().notifications, before.notifications) << "the app's pointers stay valid";
    EXPECT_EQ(sim->services().preferences, before.preferences);
    EXPECT_FALSE(sim->services().preferences->read("app", "level")) << "a new installation";
    EXPECT_TRUE(sim->notifications().shade().empty());
    EXPECT_FALSE(sim->permissions().isGranted(kPostNotifications));
    EXPECT_FALSE(std::filesystem::exists(dir / "phone/Gallery/IMG_0001.png"));
}

TEST(SimPhone, ExitRequestReachesTheHost) {
    TempFolder dir;
    int exits = 0;
    SimPhoneOptions options;
    options.home = dir.path();
    options.device = phone("ios", 0);
    options.onExitRequest = [&] { ++exits; };
    auto sim = SimPhone::create(options);
    ASSERT_TRUE(sim);
    // An iOS profile carries level 0 and the service then answers with no level at all, not with
    // zero.
    EXPECT_FALSE(sim->services().system->androidApiLevel());
    sim->services().control->setStatusBar(true, StatusBarStyle::LightTransparent);
    EXPECT_TRUE(sim->control().statusBarVisible());
    sim->services().control->requestExit();
    // No frame has been run: the host's callback is reached from within requestExit itself.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(sim->control().exitRequested());
}

TEST(SimPhone, AProfileSaysWhetherSharingWorksAndPermissionsAreGranted) {
    struct Case {
        bool shareAvailable, grantsPermissions;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        TempFolder dir;
        SimPhoneOptions options;
        options.home = dir / "phone";
        options.device = phone("android", 34);
        options.device.shareAvailable = c.shareAvailable;
        options.device.grantsPermissions = c.grantsPermissions;
        options.wallSeconds = [] { return 1768467600LL; };
        auto sim = SimPhone::create(options);
        ASSERT_TRUE(sim);
        const Services& s = sim->services();
        EXPECT_EQ(s.share->canShowSharePopup("social"), c.shareAvailable);
        // Three states are needed: empty means the callback has not run, so a request left
        // unanswered cannot pass for a refusal in the second case.
        std::optional<bool> answer;
        s.permissions->request(kPostNotifications, "Low", [&](bool granted) { answer = granted; });
        // The answer is only looked at after one frame, so it may come during the request or with
        // that frame.
        sim->frame(1768467601, AppRunState::Active);
        EXPECT_EQ(answer, std::optional<bool>(c.grantsPermissions));
    }
}
