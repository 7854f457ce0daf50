// The reminder top-up on a headless phone: batches handed to the notification service tick by tick, the
// conditions that keep it idle, and the quote each reminder carries.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Catalogue.h"
#include "core/AppContext.h"
#include "engine/runtime/Random.h"
#include "engine/services/Database.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPermissions.h"
#include "engine/sim/services/SimPhone.h"
#include "model/ReminderSchedule.h"
#include "model/Reminders.h"
#include "tests/support/ScreenFixture.h"

namespace brioluz {
namespace {

constexpr double kTickMs = 3000;

class Reminders : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_FALSE(ctx->session.quotes.pathDB().empty());
        ctx->platform = Platform::Android;
        ctx->notifications = services().notifications;
        host->runtime().random().pin(7);
        setPermission(true);
    }

    const engine::Services& services() { return host->runtime().services(); }
    ReminderSettings& settings() { return ctx->session.reminders; }
    std::vector<engine::ScheduledNotification> pending() { return services().notifications->pending(); }
    void setPermission(bool granted) {
        static_cast<engine::SimPermissions*>(services().permissions)
            ->set(engine::kPostNotifications, granted);
    }
    long long now() { return wall.seconds(); }

    // A quote table with `count` quotes; quote n is in the category of reminder code 3 ("amor") when
    // n is even, and a favourite when it is listed.
    void makeQuotes(int count, std::vector<int> favourites = {}) {
        engine::Database db;
        ASSERT_TRUE(db.open(ctx->session.quotes.pathDB()));
        std::string columns = "id INTEGER PRIMARY KEY, phrase TEXT, author TEXT, favourites INTEGER";
        for (std::string_view key : catalogue::ordenInsercionDB)
            columns += ", \"" + std::string(key) + "\" INTEGER DEFAULT 1";
        ASSERT_TRUE(db.exec("CREATE TABLE tabla (" + columns + ")"));
        ASSERT_TRUE(db.exec("BEGIN"));
        for (int n = 1; n <= count; ++n) {
            const bool favourite = std::find(favourites.begin(), favourites.end(), n) != favourites.end();
            const std::string phrase = "Frase " + std::to_string(n) + "//(Autor)";
            const engine::SqlStatus s = db.run(
                "INSERT INTO tabla (id, phrase, author, favourites, amor) VALUES (?1, ?2, '-', ?3, ?4)", {},
                n, phrase, favourite ? 2 : 1, n % 2 == 0 ? 2 : 1);
            ASSERT_TRUE(s) << s.message;
        }
        ASSERT_TRUE(db.exec("COMMIT"));
    }
    // Lets the running top-up tick until it ends (or `maxTicks` pass).
    int runTopUp(int maxTicks = 1000) {
        int ticks = 0;
        while (ctx->session.reminderTopUp && ticks < maxTicks) {
            host->advance(kTickMs);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(Reminders, FirstRunSchedulesThirtyOneDailyRemindersOnTheirSlots) {
    makeQuotes(catalogue::cantQuotes);
    const long long start = now();
    manageNotification(ctx->reminderContext());
    EXPECT_EQ(pending().size(), 1u);  // the first tick runs at once
    EXPECT_TRUE(ctx->session.reminderTopUp);
    EXPECT_EQ(runTopUp(), 31);  // 30 more reminders, then the tick that ends the top-up
    const auto due = pending();
    ASSERT_EQ(due.size(), 31u);
    // Handed over 3 seconds apart, each still comes due on its own day at the reference time.
    for (std::size_t n = 0; n < due.size(); ++n) {
        EXPECT_EQ(due[n].dueAt, start + static_cast<long long>(n + 1) * 86400) << n;
    }
    EXPECT_EQ(settings().notifTime, start + 31 * 86400);
    EXPECT_FALSE(ctx->session.reminderTopUp);
}

// Suspended for days in the middle of a top-up: the reminders already handed over come as they were;
// the rest keep their slots, those that passed meanwhile are skipped, none is handed over twice. A pause
// that leaves no more than half of the batch ahead (or none of it) refills a whole batch from then on,
// on the same daily slots, as a start would.
TEST_F(Reminders, ATopUpPausedForDaysKeepsTheSlotsOfItsBatch) {
    makeQuotes(catalogue::cantQuotes);
    struct Case {
        int pausedDays, firstDay, lastDay;
    };
    for (const Case& c : std::vector<Case>{{4, 5, 31}, {20, 21, 51}, {40, 41, 71}}) {
        stopTopUp(ctx->reminderContext());
        services().notifications->cancelAll();
        settings().notifTime = 0;
        const long long start = now();
        manageNotification(ctx->reminderContext());
        host->advance(kTickMs * 2);  // three reminders: days 1 to 3
        engine::Timers& timers = host->runtime().timers();
        timers.pause(ctx->session.reminderTopUp);
        host->advanceWall(c.pausedDays * 86400.0 + 60);  // the top-up has not handed over the last day
        timers.resume(ctx->session.reminderTopUp);
        runTopUp();
        std::vector<long long> due;
        for (const auto& n : pending())
            due.push_back(n.dueAt);
        std::vector<long long> slots;
        for (long long day = c.firstDay; day <= c.lastDay; ++day)
            slots.push_back(start + day * 86400);
        EXPECT_EQ(due, slots) << c.pausedDays;
        EXPECT_EQ(settings().notifTime, start + c.lastDay * 86400.0) << c.pausedDays;
        EXPECT_FALSE(ctx->session.reminderTopUp) << c.pausedDays;
    }
}

TEST_F(Reminders, ThirtyMinutesFromTheSettingsScreenHandsOverTheWholeBatch) {
    makeQuotes(catalogue::cantQuotes);
    settings().notifFrequency = 1800;
    for (const auto& [delay, count] :
         std::vector<std::pair<double, std::size_t>>{{1800, 193}, {86400, 146}}) {
        stopTopUp(ctx->reminderContext());
        services().notifications->cancelAll();
        settings().notifTime = 0;
        const double reference = static_cast<double>(now());
        manageNotification(ctx->reminderContext(), delay, reference);
        runTopUp();
        EXPECT_EQ(pending().size(), count) << delay;
        EXPECT_EQ(settings().notifTime, reference + delay + (count - 1) * 1800) << delay;
    }
}

TEST_F(Reminders, TheBatchIsToppedUpOnlyOnceHalfOfItHasPassed) {
    makeQuotes(catalogue::cantQuotes);
    const double latest = now() + 16 * 86400.0;
    settings().notifTime = latest;
    manageNotification(ctx->reminderContext());
    EXPECT_TRUE(pending().empty());
    EXPECT_FALSE(ctx->session.reminderTopUp);

    wall.advance(86400.0 * 1000);  // 15 days remain: refill until the first reminder past 30 days
    const double reference = static_cast<double>(now());
    manageNotification(ctx->reminderContext());
    runTopUp();
    EXPECT_EQ(pending().size(), 16u);
    EXPECT_EQ(pending().front().dueAt, static_cast<long long>(latest) + 86400);
    EXPECT_EQ(settings().notifTime, latest + 16 * 86400.0);
    EXPECT_GT(settings().notifTime - reference, 2592000);
}

TEST_F(Reminders, AfterALongAbsenceTheNextBatchKeepsTheOldCadence) {
    makeQuotes(catalogue::cantQuotes);
    settings().notifFrequency = 3600;
    const double old = now() - 100 * 3600.0 - 600;  // the last slot passed 100 hours and 10 minutes ago
    settings().notifTime = old;
    manageNotification(ctx->reminderContext());
    ASSERT_FALSE(pending().empty());
    EXPECT_EQ(pending().front().dueAt, now() + 3000);  // the slot 50 minutes from now
    EXPECT_EQ(settings().notifTime, old + 101 * 3600.0);
}

TEST_F(Reminders, ASecondCallWhileATopUpRunsKeepsTheFirstReferenceTime) {
    makeQuotes(catalogue::cantQuotes);
    const long long start = now();
    manageNotification(ctx->reminderContext());
    host->advance(kTickMs);
    const engine::TimerHandle running = ctx->session.reminderTopUp;
    manageNotification(ctx->reminderContext(), 60.0);
    EXPECT_EQ(ctx->session.reminderTopUp, running);
    runTopUp();
    EXPECT_EQ(pending().size(), 31u);
    EXPECT_EQ(settings().notifTime, start + 31 * 86400);
}

TEST_F(Reminders, StaysIdleWhenStoppedUnpermittedUnsupportedOrOffCadence) {
    makeQuotes(catalogue::cantQuotes);
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    for (const Case& c : std::vector<Case>{
             {"stopped", [&] { settings().notifStatus = 0; }},
             {"no permission on Android 13", [&] { setPermission(false); }},
             {"no notification service", [&] { ctx->notifications = nullptr; }},
             {"a cadence that is none of the nine", [&] { settings().notifFrequency = 1234; }},
             {"sources that name nothing", [&] { settings().notifCateg = std::vector<std::string>{}; }},
         }) {
        settings() = ReminderSettings{};
        setPermission(true);
        ctx->notifications = services().notifications;
        c.arrange();
        manageNotification(ctx->reminderContext());
        host->advance(kTickMs * 2);
        EXPECT_TRUE(pending().empty()) << c.what;
        EXPECT_FALSE(ctx->session.reminderTopUp) << c.what;
        EXPECT_EQ(settings().notifTime, 0) << c.what;
    }
    // Below Android 13 nothing needs granting.
    ctx->platform = Platform::Ios;
    setPermission(false);
    settings() = ReminderSettings{};
    manageNotification(ctx->reminderContext());
    EXPECT_EQ(pending().size(), 1u);
}

TEST_F(Reminders, FavouritesOnlyWithoutFavouritesKeepsTickingWithoutScheduling) {
    makeQuotes(10);
    settings().notifCateg = std::vector<std::string>{"0"};
    manageNotification(ctx->reminderContext());
    host->advance(kTickMs * 5);
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(settings().notifTime, 0);
    EXPECT_TRUE(ctx->session.reminderTopUp.pending());
    stopTopUp(ctx->reminderContext());
    EXPECT_FALSE(ctx->session.reminderTopUp);
}

TEST_F(Reminders, ThePayloadIsTheRawPhraseOfAQuoteFromTheChosenSources) {
    makeQuotes(40, {3, 5});
    settings().notifCateg = std::vector<std::string>{"0", "3"};  // favourites or "amor" (even ids)
    settings().notifFrequency = 14400;
    manageNotification(ctx->reminderContext());
    runTopUp();
    ASSERT_FALSE(pending().empty());
    for (const auto& n : pending()) {
        const int id = std::stoi(n.custom.at("id").get<std::string>());
        EXPECT_TRUE(id % 2 == 0 || id == 3 || id == 5) << id;
        EXPECT_EQ(n.body, "Frase " + std::to_string(id) + "//(Autor)");
        EXPECT_EQ(n.custom,
                  (nlohmann::json{
                      {"type", 3}, {"id", std::to_string(id)}, {"category", "Brioluz"}, {"prev", "scene1"}}));
    }
}

TEST_F(Reminders, AllQuotesDrawsANewIdForEachOfAtMostFourAttempts) {
    makeQuotes(0);  // every drawn id misses
    host->runtime().random().pin(11);
    EXPECT_EQ(pickReminderQuote(ctx->reminderContext()), std::nullopt);
    engine::Random same(0);
    same.pin(11);
    for (int draw = 0; draw < 4; ++draw)
        same.upTo(catalogue::cantQuotes);
    EXPECT_EQ(host->runtime().random().next(), same.next());  // four draws, no fifth
}

TEST_F(Reminders, AMissingTableGivesNoQuoteAndChangesNothing) {
    manageNotification(ctx->reminderContext());
    host->advance(kTickMs);
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(settings().notifTime, 0);
}

}  // namespace
}  // namespace brioluz
