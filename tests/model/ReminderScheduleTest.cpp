// The reminder arithmetic: horizons, slots and first reminders, the stored and shown time of day, the first
// delay after a save and the statement that picks a reminder's quote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/runtime/WallClock.h"
#include "model/ReminderSchedule.h"

namespace brioluz {
namespace {

TEST(ReminderHorizon, FollowsTheCadenceAndKnowsNoOtherValue) {
    EXPECT_EQ(reminderHorizon(1800), 345600);
    EXPECT_EQ(reminderHorizon(10800), 345600);
    EXPECT_EQ(reminderHorizon(14400), 432000);
    EXPECT_EQ(reminderHorizon(21600), 691200);
    EXPECT_EQ(reminderHorizon(43200), 1296000);
    EXPECT_EQ(reminderHorizon(86400), 2592000);
    EXPECT_EQ(reminderHorizon(5000), std::nullopt);
    EXPECT_EQ(reminderHorizon(0), std::nullopt);
}

// Sets TZ for the life of the object and puts the zone of the process back afterwards.
class InZone {
  public:
    explicit InZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

std::int64_t at(const char* local) {
    return engine::parseLocalDateTime(local).value();
}

std::int64_t firstSlot(std::optional<double> firstDelay, double notifTime, double reference, double F) {
    const FirstReminder f = firstReminder(firstDelay, notifTime, reference, F);
    return reminderSlot(f.anchor, f.first, F);
}

TEST(FirstReminder, ChoosesBetweenDelayNewBatchOldCadenceAndExtension) {
    InZone utc("UTC");
    constexpr double F = 3600, R = 1'000'000;
    struct Case {
        const char* what;
        std::optional<double> firstDelay;
        double notifTime, offset;
    };
    for (const Case& c : std::vector<Case>{
             {"the screen's delay wins", 500.0, R + 9000, 500},
             {"nothing scheduled: one period", std::nullopt, 0, F},
             {"past batch: next slot of the old cadence", std::nullopt, R - 2.5 * F, 0.5 * F},
             {"past batch: exactly on a slot", std::nullopt, R - 3 * F, 0},
             {"past batch: a second ago", std::nullopt, R - 1, F - 1},
             {"future batch: a period after its latest", std::nullopt, R + 7200, 7200 + F},
         }) {
        EXPECT_EQ(firstSlot(c.firstDelay, c.notifTime, R, F), R + c.offset) << c.what;
    }
}

// Daily and twice-daily reminders stay at the chosen local time when the clocks change (29 March and 25
// October 2026 in Madrid); shorter cadences keep their fixed interval.
TEST(ReminderSlot, DailyCadencesKeepTheLocalTimeAcrossSummerTime) {
    InZone madrid("Europe/Madrid");
    struct Case {
        const char* anchor;
        int n;
        double F;
        const char* slot;
    };
    for (const Case& c : std::vector<Case>{
             {"2026-03-28T09:00", 1, 86400, "2026-03-29T09:00"},
             {"2026-03-28T09:00", 3, 86400, "2026-03-31T09:00"},
             {"2026-10-24T09:00", 1, 86400, "2026-10-25T09:00"},
             {"2026-03-28T21:00", 1, 43200, "2026-03-29T09:00"},
             {"2026-03-28T21:00", 4, 43200, "2026-03-30T21:00"},
             {"2026-10-24T21:30", 1, 43200, "2026-10-25T09:30"},
             {"2026-03-29T01:00", 1, 3600, "2026-03-29T03:00"},
             {"2026-03-28T22:00", 1, 21600, "2026-03-29T05:00"},
         }) {
        EXPECT_EQ(reminderSlot(at(c.anchor), c.n, c.F), at(c.slot)) << c.anchor << " + " << c.n;
    }
    // A batch that ended before the change goes on at its local time after it.
    EXPECT_EQ(firstSlot(std::nullopt, at("2026-03-20T09:00"), at("2026-04-02T08:00"), 86400),
              at("2026-04-02T09:00"));
    EXPECT_EQ(firstSlot(std::nullopt, at("2026-03-20T09:00"), at("2026-04-02T09:30"), 86400),
              at("2026-04-03T09:00"));
    EXPECT_EQ(firstSlot(std::nullopt, at("2026-03-28T09:00"), at("2026-03-28T10:00"), 86400),
              at("2026-03-29T09:00"));
}

// 02:30 does not exist on 28 March 2027 in Madrid and comes twice on 31 October 2027 (first in summer
// time, 00:30 UTC, then an hour later). A reminder chosen for 02:30 comes at 03:30 on the spring day only,
// once at the first 02:30 on the autumn day, and at 02:30 on every other day.
TEST(ReminderSlot, ATimeInTheHourTheClocksChangeComesBackToTheChosenTime) {
    InZone madrid("Europe/Madrid");
    constexpr int kHalfPastTwo = 150;
    const std::int64_t firstHalfPastTwo = at("2027-10-31T01:30") + 3600;
    struct Case {
        const char* anchor;
        int n;
        double F;
        std::int64_t slot;
    };
    for (const Case& c : std::vector<Case>{
             {"2027-03-27T02:30", 1, 86400, at("2027-03-28T03:30")},
             {"2027-03-27T02:30", 2, 86400, at("2027-03-29T02:30")},
             {"2027-03-28T03:30", 1, 86400, at("2027-03-29T02:30")},
             {"2027-03-28T03:30", 4, 86400, at("2027-04-01T02:30")},
             {"2027-03-28T03:30", 1, 43200, at("2027-03-28T14:30")},
             {"2027-03-28T03:30", 2, 43200, at("2027-03-29T02:30")},
             {"2027-03-27T14:30", 1, 43200, at("2027-03-28T03:30")},
             {"2027-03-27T14:30", 3, 43200, at("2027-03-29T02:30")},
             {"2027-10-30T02:30", 1, 86400, firstHalfPastTwo},
             {"2027-10-30T02:30", 2, 86400, at("2027-11-01T02:30")},
             {"2027-10-30T14:30", 1, 43200, firstHalfPastTwo},
             {"2027-10-30T14:30", 2, 43200, at("2027-10-31T14:30")},
         }) {
        EXPECT_EQ(reminderSlot(at(c.anchor), c.n, c.F, kHalfPastTwo), c.slot) << c.anchor << " + " << c.n;
    }
    EXPECT_EQ(reminderSlot(at("2027-10-30T02:30"), 1, 86400), firstHalfPastTwo);
    // The stored form gives the chosen time; a batch that ended on the moved reminder goes on at 02:30.
    EXPECT_EQ(minuteOfDayOf("2-30-AM"), kHalfPastTwo);
    EXPECT_EQ(minuteOfDayOf("12-30-AM"), 30);
    EXPECT_EQ(minuteOfDayOf(std::nullopt), std::nullopt);
    EXPECT_EQ(minuteOfDayOf("2:30"), std::nullopt);
    const FirstReminder f =
        firstReminder(std::nullopt, at("2027-03-28T03:30"), at("2027-04-02T12:00"), 86400, kHalfPastTwo);
    EXPECT_EQ(reminderSlot(f.anchor, f.first, 86400, kHalfPastTwo), at("2027-04-03T02:30"));
}

TEST(TopUpNeeded, OnlyWhenHalfTheHorizonOrLessRemains) {
    constexpr double H = 2592000, R = 1'000'000;
    EXPECT_TRUE(topUpNeeded(0, R, H));
    EXPECT_TRUE(topUpNeeded(R + H / 2, R, H));
    EXPECT_FALSE(topUpNeeded(R + H / 2 + 1, R, H));
    EXPECT_TRUE(withinHorizon(R + H, R, H));
    EXPECT_FALSE(withinHorizon(R + H + 1, R, H));
}

TEST(ReminderTime, StoredFormReadsBackAndRejectsOtherTexts) {
    struct Case {
        ReminderTime time;
        const char* stored;
    };
    for (const Case& c : std::vector<Case>{{{7, 5, true}, "7-5-PM"},
                                           {{0, 30, false}, "0-30-AM"},
                                           {{12, 0, true}, "12-0-PM"},
                                           {{11, 59, false}, "11-59-AM"}}) {
        EXPECT_EQ(scheduleText(c.time), c.stored);
        EXPECT_EQ(parseSchedule(c.stored), c.time) << c.stored;
    }
    EXPECT_EQ(parseSchedule("12-30-AM"), (ReminderTime{0, 30, false}));
    for (const char* bad :
         {"", "7-5", "7-5-pm", "13-0-PM", "7-60-AM", "07:05 PM", "a-5-AM", "0-5-PM", "7--5-AM"})
        EXPECT_EQ(parseSchedule(bad), std::nullopt) << bad;
}

TEST(ReminderTime, ShownFormAndTwentyFourHourClock) {
    struct Case {
        int hour24, minute;
        ReminderTime time;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{19, 5, {7, 5, true}, "07:05 PM"},
                                           {0, 30, {0, 30, false}, "12:30 AM"},
                                           {12, 0, {12, 0, true}, "12:00 PM"},
                                           {11, 45, {11, 45, false}, "11:45 AM"},
                                           {23, 59, {11, 59, true}, "11:59 PM"}}) {
        EXPECT_EQ(reminderTimeOf(c.hour24, c.minute), c.time) << c.shown;
        EXPECT_EQ(timeText(c.time), c.shown);
        EXPECT_EQ(hour24Of(c.time), c.hour24) << c.shown;
    }
    EXPECT_EQ(hour24Of({12, 0, false}), 0);  // 12 AM as the wheel gives it
}

TEST(FirstDelayFor, ComesAtTheChosenTimeTodayOrTomorrow) {
    InZone madrid("Europe/Madrid");
    struct Case {
        ReminderTime chosen;
        const char* now;
        long long delay;
    };
    for (const Case& c : std::vector<Case>{
             {{3, 30, true}, "2026-01-15T15:30", 86400},             // this very minute: tomorrow
             {{3, 30, true}, "2026-01-15T09:00", 6 * 3600 + 1800},   // later today
             {{8, 0, false}, "2026-01-15T09:00", 86400 - 3600},      // earlier: tomorrow
             {{12, 0, false}, "2026-01-15T23:59", 60},               // midnight, a minute away
             {{0, 15, false}, "2026-01-15T00:10", 300},              // 0 AM is midnight's hour
             {{9, 0, false}, "2026-01-15T08:30:15", 1800},           // the seconds of the minute stay
             {{9, 0, false}, "2026-03-28T12:00", 20 * 3600},         // the night loses an hour
             {{9, 0, false}, "2026-10-24T12:00", 22 * 3600},         // the night gains one
             {{2, 30, false}, "2027-03-27T20:00", 6 * 3600 + 1800},  // 02:30 is skipped: 03:30
             {{2, 30, false}, "2027-10-31T01:10", 4800},             // the first 02:30
         }) {
        EXPECT_EQ(firstDelayFor(c.chosen, at(c.now)), c.delay) << c.now << " to " << timeText(c.chosen);
    }
    // At 02:10 in the repeated hour the first 02:30 has passed: the next one is the next day's.
    const std::int64_t secondTenPastTwo = at("2027-10-31T01:10") + 7200;
    EXPECT_EQ(firstDelayFor({2, 30, false}, secondTenPastTwo), at("2027-11-01T02:30") - secondTenPastTwo);
}

TEST(ReminderQuery, BuildsConditionsOnlyFromCatalogueColumns) {
    const auto all = reminderQuery({"-1"});
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->byRandomId);
    EXPECT_EQ(all->sql, "SELECT id, phrase FROM tabla WHERE id = ?1");

    const auto some = reminderQuery({"0", "3", "17"});
    ASSERT_TRUE(some);
    EXPECT_FALSE(some->byRandomId);
    EXPECT_EQ(some->sql,
              "SELECT id, phrase FROM tabla WHERE \"favourites\" = 2 OR \"amor\" = 2 OR \"sabiduría\" = 2 "
              "ORDER BY random() LIMIT 1");

    const auto mixed = reminderQuery({"x\" = 1; DROP TABLE tabla; --", "37", "-1", "1"});
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->sql, "SELECT id, phrase FROM tabla WHERE \"accion\" = 2 ORDER BY random() LIMIT 1");

    EXPECT_EQ(reminderQuery({}), std::nullopt);
    EXPECT_EQ(reminderQuery({"", "99"}), std::nullopt);
}

}  // namespace
}  // namespace brioluz
