#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/display/Display.h"
#include "engine/sim/HeadlessHost.h"

using namespace engine;

namespace {

constexpr std::int64_t kStart = 1'768'464'000;  // 2026-01-15 08:00 UTC

struct Host {
    WallClock wall = WallClock::virtualAt(kStart);
    HeadlessHost host{defaultDevice(), wall};
    std::vector<std::string> events;
    Host() {
        host.runtime().setSystemEventHandler(
            [this](const SystemEvent& e) { events.emplace_back(systemEventName(e.type)); });
    }
};

}  // namespace

TEST(HeadlessHost, AdvanceMovesBothClocksFrameByFrame) {
    Host h;
    h.host.start();
    h.host.advance(1000);
    EXPECT_EQ(h.host.runtime().now(), 1000);
    EXPECT_EQ(h.host.frames(), 60u);
    EXPECT_EQ(h.wall.seconds(), kStart + 1);
    h.host.advanceWall(3600);
    EXPECT_EQ(h.wall.seconds(), kStart + 3601);
    EXPECT_EQ(h.host.runtime().now(), 1000);
}

// A timer due exactly at the end of an advance fires inside it, however the frames fall.
TEST(HeadlessHost, TimerDueAtTheTargetFiresInThatAdvance) {
    Host h;
    h.host.start();
    std::vector<double> fired;
    auto& rt = h.host.runtime();
    rt.timers().start(50, [&] { fired.push_back(rt.now()); });
    rt.timers().start(3000, [&] { fired.push_back(rt.now()); });
    h.host.advance(50);
    h.host.advance(2950);
    EXPECT_EQ(fired, (std::vector<double>{50, 3000}));
}

// Suspended, the app's clock stands still: its timers wait, and the wall clock goes on alone.
TEST(HeadlessHost, SuspendedAppKeepsItsTimersWaiting) {
    Host h;
    h.host.start();
    int fired = 0;
    h.host.runtime().timers().start(500, [&] { ++fired; });
    h.host.advance(200);
    EXPECT_TRUE(h.host.suspend());
    h.host.advance(60'000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(h.host.runtime().now(), 200);
    EXPECT_EQ(h.wall.seconds(), kStart + 60);
    EXPECT_FALSE(h.host.press({384, 512}));
    EXPECT_TRUE(h.host.resume());
    h.host.advance(299);
    EXPECT_EQ(fired, 0);
    h.host.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h.host.resume());  // already running
    EXPECT_EQ(h.events,
              (std::vector<std::string>{"applicationStart", "applicationSuspend", "applicationResume"}));
}

// Asking to exit from a callback raises the exit event once that callback has returned; then nothing runs.
TEST(HeadlessHost, RequestedExitRaisesExitAndEndsTheRun) {
    Host h;
    h.host.start();
    auto& rt = h.host.runtime();
    int after = 0;
    rt.timers().start(100, [&] {
        rt.requestExit();
        h.events.push_back("asked");
    });
    rt.timers().start(200, [&] { ++after; });
    h.host.advance(1000);
    EXPECT_TRUE(h.host.closed());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(h.events, (std::vector<std::string>{"applicationStart", "asked", "applicationExit"}));
    EXPECT_FALSE(h.host.exit());
}

TEST(HeadlessHost, TouchesKeysAndResize) {
    Host h;
    auto& rt = h.host.runtime();
    auto button = newRect(&rt.stage().scenes(), 384, 512, 100, 100);
    int taps = 0;
    button->onTap = [&](const TapEvent&) { return ++taps, true; };
    std::vector<std::string> keys;
    rt.setKeyHandler([&](const KeyEvent& e) {
        keys.push_back(e.keyName + (e.phase == KeyPhase::Down ? " down" : " up"));
        return e.keyName == "back";
    });
    std::vector<ResizeEvent> resizes;
    rt.addResizeListener([&](const ResizeEvent& e) { resizes.push_back(e); });
    h.host.start();
    EXPECT_FALSE(h.host.press({10, 10}));
    h.host.release({10, 10});
    h.host.press({384, 512});
    h.host.advance(50);
    EXPECT_TRUE(h.host.release({384, 512}));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(h.host.pressKey("back"));
    EXPECT_FALSE(h.host.pressKey("f"));
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "f down", "f up"}));
    double portraitWidth = rt.stage().visibleWidth();
    h.host.setOrientation(Orientation::Landscape);
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_TRUE(resizes[0].landscape());
    EXPECT_GT(rt.stage().visibleWidth(), rt.stage().visibleHeight());
    h.host.setOrientation(Orientation::Portrait);
    EXPECT_EQ(resizes.size(), 2u);
    EXPECT_DOUBLE_EQ(rt.stage().visibleWidth(), portraitWidth);
}

TEST(HeadlessHost, ScreenshotIsAPngOfTheScreen) {
    Host h;
    newRect(&h.host.runtime().stage().scenes(), 384, 512, 768, 1024)->setFillColor(Color{0, 0.5, 1});
    h.host.start();
    h.host.advance(20);
    auto path = std::filesystem::temp_directory_path() /
                ("engine-headless-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(h.host.saveScreenshot(path.string()));
    auto image = loadImage(path.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), defaultDevice().pixelWidth);
    EXPECT_EQ(image->height(), defaultDevice().pixelHeight);
    EXPECT_EQ(image->pixel(540, 1170), 0xff0080ffu);
    std::filesystem::remove(path);
}

TEST(HeadlessHost, PinnedSeedGivesTheSameNumbersWhateverTheAppSeeds) {
    Host a, b;
    a.host.runtime().random().pin(42);
    b.host.runtime().random().pin(42);
    a.host.runtime().random().seed(1);
    b.host.runtime().random().seed(999);
    for (int i = 0; i < 20; ++i) {
        auto x = a.host.runtime().random().between(1, 6524);
        EXPECT_EQ(x, b.host.runtime().random().between(1, 6524));
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 6524);
    }
}

// With the simulated phone: a notification that comes due reaches the app while it is in the foreground
// and the shade while it is suspended; tapping it there resumes the app and hands it over.
TEST(HeadlessHost, NotificationsFollowTheAppState) {
    auto home = std::filesystem::temp_directory_path() / ("engine-host-phone-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    WallClock wall = WallClock::virtualAt(kStart);
    SimPhoneOptions o;
    o.home = home.string();
    o.reset = true;
    o.device = *findDevice("android-api30");
    o.wallSeconds = [&wall] { return static_cast<long long>(wall.seconds()); };
    auto phone = SimPhone::create(o);
    ASSERT_TRUE(phone);
    // Android 11: the shade needs no run-time permission.
    HeadlessHost host(*findDevice("android-api30"), wall, phone.get());
    std::vector<std::string> got;
    host.runtime().services().notifications->setHandler(
        [&](const NotificationEvent& e) { got.push_back(e.applicationState + " " + e.body); });
    host.start();
    auto* n = host.runtime().services().notifications;
    n->schedule(5, "uno", nlohmann::json::object());
    n->schedule(20, "dos", nlohmann::json::object());
    host.advance(4000);
    EXPECT_TRUE(got.empty());
    host.advance(1000);
    EXPECT_EQ(got, (std::vector<std::string>{"active uno"}));
    host.suspend();
    host.advanceWall(30);
    EXPECT_EQ(got.size(), 1u);
    ASSERT_EQ(phone->notifications().shade().size(), 1u);
    auto tap = host.tapNotification(0);
    EXPECT_EQ(tap.action, ShadeTap::Action::ResumeThenDispatch);
    EXPECT_EQ(host.runtime().state(), AppState::Active);
    EXPECT_EQ(got, (std::vector<std::string>{"active uno", "inactive dos"}));
    std::filesystem::remove_all(home);
}

// A focused text field sees keys before the app and takes typed text; once it lets go, the app gets them.
TEST(HeadlessHost, KeyInterceptorsComeBeforeTheApp) {
    Host h;
    auto& rt = h.host.runtime();
    std::vector<std::string> app, field;
    rt.setKeyHandler([&](const KeyEvent& e) { return app.push_back(e.keyName), true; });
    int id = 0;
    id = rt.addKeyInterceptor([&](const KeyEvent& e) {
        field.push_back(e.keyName);
        if (e.hostKey == "escape") rt.removeKeyInterceptor(id);  // the field gives up the focus
        return e.hostKey != "escape";
    });
    rt.setTextInputHandler([&](const std::string& text) { field.push_back("text " + text); });
    h.host.start();
    EXPECT_TRUE(h.host.key(KeyEvent{"f", KeyPhase::Down, "f"}));
    EXPECT_TRUE(h.host.typeText("acción"));
    EXPECT_TRUE(h.host.key(KeyEvent{"back", KeyPhase::Down, "escape"}));
    EXPECT_TRUE(h.host.key(KeyEvent{"back", KeyPhase::Down, "backspace"}));
    EXPECT_EQ(field, (std::vector<std::string>{"f", "text acción", "back"}));
    EXPECT_EQ(app, (std::vector<std::string>{"back", "back"}));
    rt.setTextInputHandler({});
    EXPECT_FALSE(h.host.typeText("x"));
}

// Frame times are sums of 1000/60 ms: a timer ticking once a frame fires on every frame, and a transition
// ends on the first frame at or after its end, rounding errors notwithstanding.
TEST(HeadlessHost, FrameLengthTimersAndTransitionsKeepToTheFrames) {
    Host h;
    auto& rt = h.host.runtime();
    h.host.start();
    h.host.advance(1000.0 / 60 * 7);  // start off the zero frame
    int ticks = 0;
    rt.timers().start(
        1000.0 / 60, [&] { ++ticks; }, Timers::forever);
    auto r = newRect(&rt.stage().scenes(), 0, 0, 10, 10);
    std::uint64_t completedAtFrame = 0;
    Animation a;
    a.time = 100;
    a.set("x", 10);
    a.onComplete = [&](Node&) { completedAtFrame = h.host.frames(); };
    std::uint64_t startFrame = h.host.frames();
    rt.transitions().to(r, a);
    h.host.advance(1000);
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(completedAtFrame, startFrame + 6);  // 6 frames are exactly 100 ms
}

// Idle work waits while something moves or a finger is down, then runs one task a frame, in order.
TEST(HeadlessHost, IdleWorkWaitsForAStillPhone) {
    Host h;
    auto& rt = h.host.runtime();
    h.host.start();
    std::vector<std::uint64_t> ranAtFrame;
    for (int i = 0; i < 2; ++i)
        rt.whenIdle([&] { ranAtFrame.push_back(h.host.frames()); });
    auto r = newRect(&rt.stage().scenes(), 0, 0, 10, 10);
    Animation a;
    a.time = 100;
    a.set("x", 10);
    rt.transitions().to(r, a);
    h.host.press({500, 500});
    h.host.advance(200);  // the transition is over, the finger still down
    EXPECT_TRUE(ranAtFrame.empty());
    EXPECT_TRUE(rt.hasIdleWork());
    h.host.release({500, 500});
    std::uint64_t released = h.host.frames();
    h.host.advance(1000.0 / 60 * 3);
    EXPECT_EQ(ranAtFrame, (std::vector<std::uint64_t>{released + 1, released + 2}));
    EXPECT_FALSE(rt.hasIdleWork());
}

// A transition waiting out its delay moves nothing: idle work runs then, and waits again once it moves.
TEST(HeadlessHost, IdleWorkRunsWhileATransitionWaitsForItsDelay) {
    Host h;
    auto& rt = h.host.runtime();
    h.host.start();
    auto r = newRect(&rt.stage().scenes(), 0, 0, 10, 10);
    Animation a;
    a.delay = 500;
    a.time = 500;
    a.set("x", 10);
    rt.transitions().to(r, a);
    int ran = 0;
    rt.whenIdle([&] { ++ran; });
    h.host.advance(100);
    EXPECT_EQ(ran, 1);
    h.host.advance(500);  // now moving
    rt.whenIdle([&] { ++ran; });
    h.host.advance(200);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(rt.hasIdleWork());
    h.host.advance(300);  // over
    EXPECT_EQ(ran, 2);
}
