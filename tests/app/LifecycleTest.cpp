// The app's start, suspend and exit on the simulated phone, with the virtual clocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Navigation.h"
#include "model/QuoteDatabase.h"
#include "tests/support/TestPhone.h"
#include "widgets/OrientationCover.h"

namespace brioluz {
namespace {

using nlohmann::json;

// Runs the app on a simulated phone whose stored settings last from one launch to the next, so a
// test can exit, change the store and start again. host_ and app_ are null until launch() is
// called, and launch() fetches them afresh on each start so that no pointer from an earlier run is
// used.
class AppRun : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running on a phone that is not ready.
    void SetUp() override { ASSERT_TRUE(phone_.ready()); }
    void launch(std::optional<engine::NotificationEvent> launchedBy = std::nullopt) {
        phone_.launch(std::move(launchedBy));
        host_ = &phone_.host();
        app_ = &phone_.app();
    }
    std::string scene() { return phone_.scenes().currentName(); }
    json stored() { return phone_.stored(); }
    void store(const std::string& key, json value) { phone_.store(key, std::move(value)); }

    testing::TestPhone phone_;
    engine::HeadlessHost* host_ = nullptr;
    App* app_ = nullptr;
};

TEST_F(AppRun, FirstRunStoresTheDefaultsAndGoesHomeAfterTheSplash) {
    launch();
    EXPECT_EQ(scene(), scene::splash);
    // Compares the whole store, so a key too many or too few fails as a wrong value does.
    EXPECT_EQ(stored(), (json{{"indiceDelTema", 2},
                              {"cantidadVecesAbierta", 1},
                              {"contadorDeInterstitials", 1},
                              {"isLike", 0},
                              {"rate", "0"},
                              {"notifFrecuency", 86400},
                              {"notifTime", 0},
                              {"notifStatus", 1},
                              {"notifCateg", "-1"},
                              {"versionDB", kVersionDBbuild}}));
    // The splash still stands at 2900 ms and the home list is there at 3400, so the change falls
    // between them. Other tests advance 3500 ms to be past it.
    host_->advance(2900);
    EXPECT_EQ(scene(), scene::splash);
    host_->advance(500);
    EXPECT_EQ(scene(), scene::home);
    // The home list discards the splash it came from.
    EXPECT_FALSE(host_->runtime().scenes().exists(std::string(scene::splash)));
}

// The opening count shows which suspend wrote the settings. The store is set to 5 between the runs
// and the next start counts itself as the sixth: a suspend 1000 ms into the splash leaves 5, one
// on the home list writes 6.
TEST_F(AppRun, SuspendOnTheHomeListWritesTheSettingsButDuringTheSplashOnlyTheTheme) {
    launch();
    host_->advance(3500);
    host_->exit();
    store("cantidadVecesAbierta", 5);
    launch();
    host_->advance(1000);
    host_->suspend();
    EXPECT_EQ(stored()["cantidadVecesAbierta"], 5);
    host_->resume();
    host_->advance(3000);
    EXPECT_EQ(scene(), scene::home);
    host_->suspend();
    EXPECT_EQ(stored()["cantidadVecesAbierta"], 6);
}

// The counter goes from 1 to 2 at the second start, which makes it a prompt start. A suspend with
// the prompt pending stores 0, but an exit before the viewer stores 1, so the following start adds
// up to 2 again.
TEST_F(AppRun, APromptStartClosedBeforeTheViewerIsCarriedToTheNextStart) {
    launch();
    host_->advance(3500);
    host_->exit();
    EXPECT_EQ(stored()["contadorDeInterstitials"], 1);
    launch();  // 1 + 1: a prompt start
    host_->advance(3500);
    EXPECT_TRUE(app_->context().session.promptStartPending);
    host_->suspend();
    EXPECT_EQ(stored()["contadorDeInterstitials"], 0);
    host_->resume();
    host_->exit();
    EXPECT_EQ(stored()["contadorDeInterstitials"], 1);
}

TEST_F(AppRun, TheBackKeyDuringTheSplashDoesNothing) {
    launch();
    host_->advance(500);
    // True means the app took the key itself; the splash must stay and the host must not be
    // closed.
    EXPECT_TRUE(host_->pressKey("back"));
    host_->advance(100);
    EXPECT_EQ(scene(), scene::splash);
    EXPECT_FALSE(host_->closed());
}

TEST_F(AppRun, LandscapeHoldsTheSplashBehindTheCoverUntilUpright) {
    launch();
    host_->advance(200);
    host_->setOrientation(engine::Orientation::Landscape);
    // This reaches 4200 ms, well past the usual end of the splash, so only the cover can be
    // holding it.
    host_->advance(4000);
    EXPECT_EQ(scene(), scene::splash);
    const AppContext& ctx = app_->context();
    ASSERT_TRUE(ctx.orientationCover);
    EXPECT_TRUE(ctx.orientationCover->landscape());
    host_->setOrientation(engine::Orientation::Portrait);
    // Long enough for the cover's 50 ms of calm and for the held change to the home list.
    host_->advance(400);
    EXPECT_EQ(scene(), scene::home);
}

TEST_F(AppRun, ATappedReminderColdStartsIntoTheViewer) {
    launch();
    host_->advance(3500);
    host_->exit();
    engine::NotificationEvent tapped;
    tapped.applicationState = "inactive";
    tapped.custom = {{"id", 42}, {"type", 3}, {"category", "Brioluz"}};
    // The event is handed to the launch itself, as when a tap starts an app that was not running.
    launch(tapped);
    EXPECT_TRUE(app_->context().session.openedFromReminder);
    host_->advance(3500);
    EXPECT_EQ(scene(), scene::viewer);
}

TEST_F(AppRun, AReminderArrivingInTheForegroundChangesNothing) {
    launch();
    host_->advance(3500);
    engine::NotificationEvent arrived;
    // The state is what sets this event apart from a tapped one, which carries "inactive".
    arrived.applicationState = "active";
    arrived.custom = {{"id", 7}, {"type", 3}};
    phone_.phone().notifications().dispatch(arrived);
    host_->advance(500);
    EXPECT_EQ(scene(), scene::home);
    EXPECT_FALSE(app_->context().session.openedFromReminder);
}

// The files beside the store that keep an unreadable store's bytes.
std::vector<std::string> keptAside(const std::filesystem::path& home) {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(home / "Preferences")) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test.
        if (name.rfind("app-unreadable-", 0) == 0) kept.push_back(name);
    }
    return kept;
}

// Each case makes a good store with a full run, overwrites it with bytes that hold no settings
// object and starts again. The list and the text are valid JSON of the wrong kind, so a check for
// parse errors alone would miss them.
TEST_F(AppRun, ADamagedStoreIsKeptAsideAndItsDatabaseUpdateIsTried) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", R"({"indiceDelTema": 5, "cantidadVecesAbie)"},
        {"a list", R"([1, 2])"},
        {"a text", R"("app")"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // Each case has its own phone, so a file kept aside by one is not counted in the next.
        testing::TestPhone phone(engine::defaultDevice(), c.name);
        ASSERT_TRUE(phone.ready());
        phone.launch();
        phone.host().advance(3500);
        phone.host().exit();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the launch reads it.
        std::ofstream(phone.home() / "Preferences/app.json", std::ios::trunc) << c.bytes;
        phone.launch();
        phone.host().advance(3500);
        const std::vector<std::string> kept = keptAside(phone.home());
        // Stops the test on any other count, because kept[0] is read next.
        ASSERT_EQ(kept.size(), 1u) << c.name;
        std::ifstream in(phone.home() / "Preferences" / kept[0]);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << c.name;
        // The start was a first run for the settings, but the store claims no database version until
        // the update has run.
        EXPECT_EQ(phone.stored()["cantidadVecesAbierta"], 1) << c.name;
        // One below the build's version keeps the update due while the app runs; the exit then
        // stores the full version.
        EXPECT_EQ(phone.stored()["versionDB"], kVersionDBbuild - 1) << c.name;
        EXPECT_EQ(phone.scenes().currentName(), scene::home) << c.name;
        phone.host().exit();
        EXPECT_EQ(phone.stored()["versionDB"], kVersionDBbuild) << c.name;
    }
}

// The choices exist only in memory when the reminder is tapped, so reloading the settings from the
// store would lose them. The values 6, 43200 and 0 differ from the first-run defaults 2, 86400 and
// 1, so a reset would show.
TEST_F(AppRun, AReminderTappedWhileTheAppRunsKeepsThisRunsChoices) {
    launch();
    host_->advance(3500);
    host_->exit();
    launch();
    host_->advance(3500);
    // Choices made in this run and not yet written back.
    AppContext& ctx = app_->context();
    // Read after this start has been counted; staying equal shows that a tap is not counted as
    // another opening.
    const int opened = ctx.session.rating.timesOpened;
    ctx.c.setTheme(6);
    ctx.session.reminders.notifFrequency = 43200;
    ctx.session.reminders.notifStatus = 0;
    // Tapped twice: the second tap rebuilds the splash and the viewer again.
    for (int tap = 0; tap < 2; ++tap) {
        engine::NotificationEvent tapped;
        tapped.applicationState = "inactive";
        tapped.custom = {{"id", 42}, {"type", 3}, {"category", "Brioluz"}};
        phone_.phone().notifications().dispatch(tapped);
        // Gives the rebuilt splash time to run out before the scene is checked.
        host_->advance(4000);
        EXPECT_EQ(scene(), scene::viewer);
        EXPECT_EQ(ctx.c.indice, 6);
        EXPECT_EQ(ctx.session.reminders.notifFrequency, 43200);
        EXPECT_EQ(ctx.session.reminders.notifStatus, 0);
        EXPECT_EQ(ctx.session.rating.timesOpened, opened);
    }
}

}  // namespace
}  // namespace brioluz
