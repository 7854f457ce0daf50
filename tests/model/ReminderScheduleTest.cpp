// The reminder arithmetic: horizons, first offsets, the stored and shown time of day, the first delay
// after a save and the statement that picks a reminder's quote.
#include <gtest/gtest.h>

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

TEST(FirstReminderOffset, ChoosesBetweenDelayNewBatchOldCadenceAndExtension) {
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
        EXPECT_DOUBLE_EQ(firstReminderOffset(c.firstDelay, c.notifTime, R, F), c.offset) << c.what;
    }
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
    EXPECT_EQ(firstDelayFor({3, 30, true}, 15, 30), 86400);          // this very minute: tomorrow
    EXPECT_EQ(firstDelayFor({3, 30, true}, 9, 0), 6 * 3600 + 1800);  // later today
    EXPECT_EQ(firstDelayFor({8, 0, false}, 9, 0), 86400 - 3600);     // earlier: tomorrow
    EXPECT_EQ(firstDelayFor({12, 0, false}, 23, 59), 60);            // midnight, a minute away
    EXPECT_EQ(firstDelayFor({0, 15, false}, 0, 10), 300);            // 0 AM is midnight's hour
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
