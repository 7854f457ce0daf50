// The reminder settings screen in the running app: stopping, the time it shows and keeps, and what a
// save hands to the scheduler.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/App.h"
#include "core/Navigation.h"
#include "engine/native/Alert.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPermissions.h"
#include "engine/sim/services/SimPhone.h"
#include "screens/reminders/ReminderSettingsScreen.h"
#include "tests/support/TestPhone.h"

namespace brioluz {
namespace {

using nlohmann::json;

// phone_ lives for the whole test while the app on it can be ended and launched again, which is
// how the tests check what is stored. host_ and app_ are valid only from a launch to the next stop
// or kill.
class ReminderScreen : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(phone_.ready()); }

    // A run of the app up to the reminder settings screen.
    void launchToScreen() {
        // Granted before the launch, so the app can schedule its first batch during start-up.
        phone_.phone().permissions().set(engine::kPostNotifications, true);
        phone_.launch();
        host_ = &phone_.host();
        app_ = &phone_.app();
        host_->advance(3500);
        ASSERT_EQ(scene(), scene::home);
        // Goes straight to the scene instead of through the menus, so these tests do not depend on
        // the home list.
        ctx().scenes().gotoScene(std::string(scene::reminderSettings), {200});
        host_->advance(400);
        ASSERT_EQ(scene(), scene::reminderSettings);
    }
    // The orderly end: the app gets its exit event and can still save. The pointers are cleared
    // because they belong to the run that just ended.
    void stop() {
        phone_.exit();
        app_ = nullptr;
        host_ = nullptr;
    }
    // The process ends without the exit event, as when the phone kills it.
    void kill() {
        phone_.kill();
        app_ = nullptr;
        host_ = nullptr;
    }
    const engine::Services& services() { return host_->runtime().services(); }
    AppContext& ctx() { return app_->context(); }
    std::string scene() { return host_->runtime().scenes().currentName(); }
    // Valid only while the settings screen is the current scene, since the result of the cast is
    // used without a check.
    ReminderSettingsScreen& screen() {
        return *dynamic_cast<ReminderSettingsScreen*>(host_->runtime().scenes().current());
    }
    std::vector<engine::ScheduledNotification> pending() { return services().notifications->pending(); }
    // The default tap takes 100 ms in all. Tests that must act inside a short delay pass smaller
    // times.
    void tap(const std::string& name, double holdMs = 50, double afterMs = 50) {
        engine::NodePtr node = host_->runtime().stage().findByName(name);
        ASSERT_TRUE(node) << name;
        const engine::Rect b = node->contentBounds();
        host_->press({b.centerX(), b.centerY()});
        host_->advance(holdMs);
        host_->release({b.centerX(), b.centerY()});
        host_->advance(afterMs);
    }
    bool shown(const std::string& name) { return host_->runtime().stage().findByName(name) != nullptr; }
    // Null when no alert is open, otherwise the last one in the list.
    engine::AlertPtr alert() {
        auto open = engine::openAlerts(host_->runtime().stage());
        return open.empty() ? nullptr : open.back();
    }
    std::string shownTime() {
        auto t = std::dynamic_pointer_cast<engine::Text>(host_->runtime().stage().findByName("timeText"));
        return t ? t->text() : "";
    }
    json stored() { return phone_.stored(); }
    // Meant for use between two runs: the tests stop the app, write the value, and the next launch
    // reads it.
    void store(const std::string& key, json value) { phone_.store(key, std::move(value)); }

    // 2026-01-15 09:00 local time is the flows' start; here the same instant.
    testing::TestPhone phone_{engine::defaultDevice(), "",
                              static_cast<long long>(*engine::parseLocalDateTime("2026-01-15T09:00"))};
    engine::HeadlessHost* host_ = nullptr;
    App* app_ = nullptr;  // kept by the host's runtime, which removes the screens first
};

TEST_F(ReminderScreen, ConfirmedStopCancelsEverythingAndHoldsAcrossRestarts) {
    launchToScreen();
    ASSERT_FALSE(pending().empty());
    tap("stopSwitch");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Notificaciones :(");
    // Cancelling must leave both the switch and the scheduled batch as they were.
    alert()->clickLabel("CANCELAR");
    EXPECT_FALSE(screen().stopped());
    EXPECT_FALSE(pending().empty());

    tap("stopSwitch");
    alert()->clickLabel("OK");
    EXPECT_TRUE(screen().stopped());
    EXPECT_TRUE(pending().empty());
    // The pending batch and the top-up both have to go. A top-up left behind could schedule new
    // reminders after the stop.
    EXPECT_FALSE(ctx().session.reminderTopUp);
    EXPECT_EQ(ctx().session.reminders.notifStatus, 0);
    stop();

    // The new launch starts from the stored settings alone, so a start-up that scheduled reminders
    // regardless would show here.
    launchToScreen();
    EXPECT_TRUE(screen().stopped());
    EXPECT_TRUE(pending().empty());
    EXPECT_FALSE(ctx().session.reminderTopUp);

    // Turning the switch off again saves: a new batch from the shown time.
    tap("stopSwitch");
    EXPECT_FALSE(screen().stopped());
    EXPECT_EQ(ctx().session.reminders.notifStatus, 1);
    EXPECT_FALSE(pending().empty());
}

TEST_F(ReminderScreen, WhatWasHandedToThePhoneSurvivesAKill) {
    struct Case {
        const char* name;
        // Each change runs in the second launch and is followed by a kill without the exit event.
        // What the third launch finds must therefore have been stored at the time of the change.
        std::function<void()> change;
        int status;
        double frequency;
    };
    const Case cases[] = {
        {"top-up ticks", [this] { host_->advance(7000); }, 1, 86400},
        {"stopped",
         [this] {
             tap("stopSwitch");
             alert()->clickLabel("OK");
         },
         0, 86400},
        {"saved every 12 hours",
         [this] {
             tap("editFrecuency");
             host_->advance(400);
             // This choice is the 12-hour cadence, 12 * 3600 = 43200 seconds, as the case expects
             // after the restart.
             tap("frecuency8");
             host_->advance(400);
             tap("salvar");
             host_->advance(4000);
         },
         1, 43200},
    };
    for (const Case& c : cases) {
        // One full run comes first, so the change is made by an app that already has stored
        // settings and not on its first start.
        launchToScreen();
        stop();
        launchToScreen();
        c.change();
        kill();
        launchToScreen();
        // Lets the relaunched app run for 30 s, so reminders it adds on its own are part of the
        // check.
        host_->advance(30000);
        EXPECT_EQ(ctx().session.reminders.notifStatus, c.status) << c.name;
        EXPECT_EQ(ctx().session.reminders.notifFrequency, c.frequency) << c.name;
        std::vector<long long> due;
        for (const auto& n : pending())
            due.push_back(n.dueAt);
        // The gaps are taken between neighbours in time, so the order in which the phone lists the
        // reminders does not matter.
        std::sort(due.begin(), due.end());
        if (c.status == 0) {
            EXPECT_TRUE(due.empty()) << c.name;
        }
        for (size_t i = 1; i < due.size(); ++i) {
            // A minute of slack is allowed: daily reminders must lie at least 86340 s apart,
            // 12-hour ones 43140 s. A second batch laid over the one from before the kill would
            // give shorter gaps.
            EXPECT_GE(due[i] - due[i - 1], c.frequency - 60)
                << c.name << ": reminders " << i - 1 << " and " << i;
        }
        stop();
        // Clears the phone for the next case, which would otherwise start from this one's cadence
        // or its stopped state.
        phone_.reinstall();
    }
}

TEST_F(ReminderScreen, AnExactStoredMinuteStaysUnlessTheWheelIsTurned) {
    launchToScreen();
    stop();
    // The stored form is hour, minute and half of the day without leading zeros. The screen shows
    // the same time as "04:07 PM".
    store("notifSchedule", "4-7-PM");
    launchToScreen();
    EXPECT_EQ(shownTime(), "04:07 PM");
    tap("editTime");
    auto wheel =
        std::dynamic_pointer_cast<engine::PickerWheel>(host_->runtime().stage().findByName("timeWheel"));
    ASSERT_TRUE(wheel);
    // Selections count from 0, so 3 is the fourth hour. The wheel stands on 05 for a stored minute
    // of 7, which is why closing it untouched must not write its position back.
    EXPECT_EQ(wheel->selection(), (std::vector<int>{3, 1, 1}));  // 04, 05, PM
    EXPECT_TRUE(host_->pressKey("back"));                        // closes the window, not the screen
    host_->advance(300);
    EXPECT_EQ(scene(), scene::reminderSettings);
    EXPECT_EQ(shownTime(), "04:07 PM");
    EXPECT_EQ(screen().selectedTime(), (ReminderTime{4, 7, true}));
}

TEST_F(ReminderScreen, SavingTwiceGivesTheSameFirstReminderAndKeepsTheTwelveHourForm) {
    launchToScreen();
    stop();
    store("notifSchedule", "3-30-PM");
    launchToScreen();
    // The phone's clock starts at 09:00, and 6 * 3600 + 1800 = 23400 s is the six and a half hours
    // to 15:30.
    const long long expected = phone_.wall().seconds() + 6 * 3600 + 1800;  // 15:30 today
    for (int save = 0; save < 2; ++save) {
        tap("salvar");
        ASSERT_FALSE(pending().empty()) << save;
        // The saves are 1.2 s apart and are compared with the same expected time, so the tolerance
        // of 2 s has to take in that gap.
        EXPECT_NEAR(static_cast<double>(pending().front().dueAt), static_cast<double>(expected), 2) << save;
        // Still the 12-hour form after each save. A save that wrote back hour 15 would be read
        // differently by the next one.
        EXPECT_EQ(ctx().session.reminders.notifSchedule, "3-30-PM");
        EXPECT_EQ(shownTime(), "03:30 PM");
        host_->advance(1100);
    }
}

TEST_F(ReminderScreen, TheCurrentMinuteChosenComesADayLater) {
    launchToScreen();
    stop();
    // The clock starts at 09:00 and the two launches take only seconds, so the save still falls in
    // the minute that is stored here.
    store("notifSchedule", "9-0-AM");
    launchToScreen();
    const long long now = phone_.wall().seconds();
    tap("salvar");
    ASSERT_FALSE(pending().empty());
    // The delay counts whole minutes of the day, so the reminder comes exactly a day after the save.
    EXPECT_EQ(pending().front().dueAt, now + 86400);
}

TEST_F(ReminderScreen, TurningTheSwitchOffWithNoSourceExplainsAndSchedulesNothing) {
    launchToScreen();
    // Reminders are stopped first, because it is turning the switch off again that triggers the
    // save under test.
    tap("stopSwitch");
    alert()->clickLabel("OK");
    tap("editCategories");
    tap("source1");  // "Todas" off: nothing selected
    tap("closeCategories");
    host_->advance(300);
    // With no category chosen there is nothing to draw a quote from, so this save must be refused
    // with an alert.
    tap("stopSwitch");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "No hay categorías");
    // The refused save changes nothing: reminders stay stopped, and the switch says so.
    EXPECT_TRUE(screen().stopped());
    EXPECT_EQ(ctx().session.reminders.notifStatus, 0);
    EXPECT_TRUE(pending().empty());
}

// A chosen cadence closes its window a moment later; a window closed sooner by the back key and opened
// again stays open.
TEST_F(ReminderScreen, AFrequencyWindowOpenedRightAfterAChoiceStaysOpen) {
    launchToScreen();
    tap("editFrecuency");
    host_->advance(600);
    // With 10 ms for the hold and 10 ms after it, the back key below comes before the chosen
    // cadence closes the window by itself.
    tap("frecuency3", 10, 10);
    EXPECT_TRUE(host_->pressKey("back"));
    EXPECT_FALSE(shown("frecuency1"));
    tap("editFrecuency", 10, 10);
    ASSERT_TRUE(shown("frecuency1"));
    // Long enough for the delayed close of the first window to fall due. If the back key had not
    // ended that delay, it would close the reopened window here.
    host_->advance(300);
    EXPECT_TRUE(shown("frecuency1"));
    // 7200 s is two hours: the choice counts although its window was closed by the back key.
    EXPECT_EQ(screen().markedFrequency(), 7200);
    EXPECT_EQ(scene(), scene::reminderSettings);
}

// Four long categories fill three lines; the summary is fitted above the label below it from the start.
TEST_F(ReminderScreen, ALongCategorySummaryClearsTheLabelBelowItFromTheStart) {
    launchToScreen();
    stop();
    store("notifCateg", "33,22,30,21");
    launchToScreen();
    engine::Stage& stage = host_->runtime().stage();
    const engine::NodePtr summary = stage.findByName("categorySummary");
    ASSERT_TRUE(summary);
    // y grows downwards, so the bottom of the summary must not pass the top of the label. Nothing
    // is tapped before the check, so the fit must come from building the screen.
    EXPECT_LE(summary->contentBounds().yMax(), stage.findByName("timeLabel")->contentBounds().y);
}

TEST_F(ReminderScreen, WithoutPermissionTheSaveExplainsAndSchedulesNothing) {
    launchToScreen();
    // Withdrawn only after the launch, so the batch scheduled at start-up already exists when the
    // save is refused.
    static_cast<engine::SimPermissions*>(services().permissions)->set(engine::kPostNotifications, false);
    const auto before = pending().size();
    tap("salvar");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Se requiere acceso a notificaciones");
    // The count is compared with the one before the tap: a refused save must not cancel the
    // existing batch either.
    EXPECT_EQ(pending().size(), before);
}

}  // namespace
}  // namespace brioluz
