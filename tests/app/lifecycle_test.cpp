// The app's start, suspend and exit on the simulated phone, with the virtual clocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"
#include "scenes/sceneNames.h"
#include "ui/orientationCover.h"

namespace brioluz {
namespace {

using nlohmann::json;

// Runs the app through process starts, suspends and exits on one simulated phone, and checks the
// scene it shows and the preferences file it leaves. SetUp makes the phone once for a test; launch
// puts a fresh host and app on it, so a later run learns of an earlier one through what the phone
// kept. The tests then move time with advance and read scene() or stored(). launch has to come
// first, since scene() goes through the host it makes.
class AppRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder named after the test keeps one test's preferences out of another's. It is
        // cleared here as well as in TearDown, in case an earlier run was cut short.
        home_ = std::filesystem::path(::testing::TempDir()) / "brioluz-app" / info->name();
        std::filesystem::remove_all(home_);
        engine::SimPhoneOptions o;
        o.home = home_.string();
        o.reset = true;
        o.device = device_;
        // The phone asks the fixture's clock through this, so wall_ has to live as long as the
        // phone does.
        o.wallSeconds = [this] { return static_cast<long long>(wall_.seconds()); };
        phone_ = engine::SimPhone::create(o);
        ASSERT_TRUE(phone_);
    }
    void TearDown() override {
        // The app goes before the host whose runtime it was installed in, and the host before the
        // phone it points to.
        app_.reset();
        host_.reset();
        std::filesystem::remove_all(home_);
    }

    // A new run of the app on the same phone: the process starts, then the application-start event.
    void launch(std::optional<engine::NotificationEvent> launchedBy = std::nullopt) {
        // The old app is let go first, because assigning host_ destroys the runtime it was
        // installed in.
        app_.reset();
        host_ = std::make_unique<engine::HeadlessHost>(device_, wall_, phone_.get());
        app_ = installApp(host_->runtime());
        host_->start(std::move(launchedBy));
    }
    std::string scene() { return host_->runtime().scenes().currentName(); }
    json stored() {
        std::ifstream in(home_ / "Preferences/app.json");
        // With exceptions off, a missing or broken file parses to a discarded value, which equals
        // no expected object.
        return json::parse(in, nullptr, false);
    }
    void store(const std::string& key, json value) {
        // The tests call this between exit and the next launch, so the new run starts from the
        // changed value.
        json prefs = stored();
        prefs[key] = std::move(value);
        std::ofstream(home_ / "Preferences/app.json") << prefs.dump();
    }

    engine::DeviceProfile device_ = engine::defaultDevice();
    engine::WallClock wall_ = engine::WallClock::virtualAt(1768464000);
    std::filesystem::path home_;
    std::unique_ptr<engine::SimPhone> phone_;
    std::unique_ptr<engine::HeadlessHost> host_;
    std::unique_ptr<App> app_;
};

TEST_F(AppRun, FirstRunStoresTheDefaultsAndGoesHomeAfterTheSplash) {
    launch();
    EXPECT_EQ(scene(), scene::presentation);
    EXPECT_EQ(stored(), (json{{"indiceDelTema", 2},
                              {"cantidadVecesAbierta", 1},
                              {"contadorDeInterstitials", 1},
                              {"isLike", 0},
                              {"rate", "0"},
                              {"notifFrecuency", 86400},
                              {"notifTime", 0},
                              {"notifStatus", 1},
                              {"notifCateg", "-1"},
                              {"versionDB", 8}}));
    // The splash still stands at 2900 ms and is gone by 3400 ms, so the change falls between the
    // two.
    host_->advance(2900);
    EXPECT_EQ(scene(), scene::presentation);
    host_->advance(500);
    EXPECT_EQ(scene(), scene::scene1);
    // The home list discards the splash it came from.
    EXPECT_FALSE(host_->runtime().scenes().exists(std::string(scene::presentation)));
}

TEST_F(AppRun, SuspendOnTheHomeListWritesTheSettingsButDuringTheSplashOnlyTheTheme) {
    launch();
    host_->advance(3500);
    host_->exit();
    store("cantidadVecesAbierta", 5);
    launch();
    host_->advance(1000);
    host_->suspend();
    // The file still holds the 5 put there, though this start has been counted in memory; the
    // suspend on the home list below writes 5 + 1 = 6.
    EXPECT_EQ(stored()["cantidadVecesAbierta"], 5);
    host_->resume();
    host_->advance(3000);
    EXPECT_EQ(scene(), scene::scene1);
    host_->suspend();
    EXPECT_EQ(stored()["cantidadVecesAbierta"], 6);
}

TEST_F(AppRun, APromptStartClosedBeforeTheViewerIsCarriedToTheNextStart) {
    launch();
    host_->advance(3500);
    host_->exit();
    EXPECT_EQ(stored()["contadorDeInterstitials"], 1);
    launch();  // 1 + 1: a prompt start
    host_->advance(3500);
    EXPECT_EQ(host_->runtime().scenes().getVariable("isInterstitial"), true);
    host_->suspend();
    // The suspend stores the count as used up. The exit before the viewer puts 1 back, so the next
    // start again makes 1 + 1.
    EXPECT_EQ(stored()["contadorDeInterstitials"], 0);
    host_->resume();
    host_->exit();
    EXPECT_EQ(stored()["contadorDeInterstitials"], 1);
}

TEST_F(AppRun, TheBackKeyDuringTheSplashDoesNothing) {
    launch();
    host_->advance(500);
    EXPECT_TRUE(host_->pressKey("back"));
    host_->advance(100);
    EXPECT_EQ(scene(), scene::presentation);
    EXPECT_FALSE(host_->closed());
}

TEST_F(AppRun, LandscapeHoldsTheSplashBehindTheCoverUntilUpright) {
    launch();
    host_->advance(200);
    host_->setOrientation(engine::Orientation::Landscape);
    // 4200 ms in all is well past the 3400 ms that are enough upright, so it is the cover that
    // holds the splash.
    host_->advance(4000);
    EXPECT_EQ(scene(), scene::presentation);
    const AppContext& ctx = app_->context();
    ASSERT_TRUE(ctx.orientationCover);
    EXPECT_TRUE(ctx.orientationCover->landscape());
    host_->setOrientation(engine::Orientation::Portrait);
    host_->advance(400);
    EXPECT_EQ(scene(), scene::scene1);
}

TEST_F(AppRun, ATappedReminderColdStartsIntoTheViewer) {
    launch();
    host_->advance(3500);
    host_->exit();
    engine::NotificationEvent tapped;
    tapped.applicationState = "inactive";
    tapped.custom = {{"id", 42}, {"type", 3}, {"category", "Brioluz"}};
    launch(tapped);
    // The flag is set as soon as the app has started; the splash still runs its time before the
    // viewer opens.
    EXPECT_TRUE(app_->context().lleguePorNotificacion);
    host_->advance(3500);
    EXPECT_EQ(scene(), scene::showquote);
}

TEST_F(AppRun, AReminderArrivingInTheForegroundChangesNothing) {
    launch();
    host_->advance(3500);
    engine::NotificationEvent arrived;
    arrived.applicationState = "active";
    arrived.custom = {{"id", 7}, {"type", 3}};
    phone_->notifications().dispatch(arrived);
    host_->advance(500);
    EXPECT_EQ(scene(), scene::scene1);
    EXPECT_FALSE(app_->context().lleguePorNotificacion);
}

}  // namespace
}  // namespace brioluz
