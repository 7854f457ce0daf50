/*
 * Checks the command line parser against one list that uses almost every option and against a
 * table of lists it must refuse, then checks the wall clock that turns date text into seconds and
 * back. parseOptions yields either options or an error text, so the good case looks at the options
 * and the bad cases at both. The clock test changes the process-wide TZ variable and has to put it
 * back, since other tests in the same process read local time too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/runtime/WallClock.h"
#include "engine/sim/Options.h"

using namespace engine;

TEST(Options, ReadsEveryOption) {
    // A value may follow its option as the next argument or be joined to it by an equals sign;
    // --screenshot is the joined sample here.
    auto r = parseOptions(std::vector<std::string>{"--headless",
                                                   "--device",
                                                   "iphone",
                                                   "--screenshot=shot.png",
                                                   "--seed",
                                                   "7",
                                                   "--scale",
                                                   "0.5",
                                                   "--home",
                                                   "/tmp/phone",
                                                   "--reset",
                                                   "--simulator",
                                                   "--flow",
                                                   "a.yaml",
                                                   "--flow",
                                                   "dir",
                                                   "--out",
                                                   "out",
                                                   "--open-urls",
                                                   "--clock",
                                                   "2026-01-15T09:00",
                                                   "--wait",
                                                   "3500",
                                                   "--test-card",
                                                   "--trace",
                                                   "--monkey",
                                                   "5000"});
    // Has to be an ASSERT: the next line dereferences the optional, which must not happen when
    // parsing failed.
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless && o.reset && o.simulator && o.openUrls && o.testCard && o.trace);
    EXPECT_EQ(o.monkey, 5000u);
    EXPECT_EQ(o.waitMs, 3500);
    // The one flag checked that was not passed, so it shows the default.
    EXPECT_FALSE(o.listDevices);
    EXPECT_EQ(o.device, "iphone");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scale, 0.5);
    EXPECT_EQ(o.home, "/tmp/phone");
    // A repeated --flow adds to the list in the order given instead of replacing the earlier
    // value.
    EXPECT_EQ(o.flows, (std::vector<std::string>{"a.yaml", "dir"}));
    EXPECT_EQ(o.out, "out");
    // Both sides go through the same parser, so this holds in whatever zone the machine runs.
    EXPECT_EQ(o.clock, parseLocalDateTime("2026-01-15T09:00"));
}

TEST(Options, RefusesWhatItCannotUse) {
    // One bad list per way of failing: a missing value, an unknown name, a sign or trailing
    // letters in a number, zero or text where a positive number is needed, a date the calendar
    // lacks, a value given to a plain flag, and a word without dashes.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--device"},
                                                                  {"--bogus"},
                                                                  {"--seed", "-3"},
                                                                  {"--seed", "12abc"},
                                                                  {"--monkey", "0"},
                                                                  {"--monkey", "many"},
                                                                  {"--scale", "0"},
                                                                  {"--scale", "nan"},
                                                                  {"--clock", "tomorrow"},
                                                                  {"--clock", "2026-02-30T09:00"},
                                                                  {"--headless=yes"},
                                                                  {"headless"}}) {
        auto r = parseOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

// Local times are read in the zone of TZ, summer time included.
TEST(WallClock, ReadsAndShowsLocalTimeInTheZoneOfTZ) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv points to; afterwards the old
    // pointer serves only to tell unset from set.
    std::string saved = old ? old : "";
    setenv("TZ", "Europe/Madrid", 1);
    tzset();
    auto winter = parseLocalDateTime("2026-01-15T09:00");
    // Also covers the second accepted form, with a space for the T and with seconds. Madrid is two
    // hours ahead of UTC in July but one in January.
    auto summer = parseLocalDateTime("2026-07-15 09:00:30");
    ASSERT_TRUE(winter && summer);
    EXPECT_EQ(*winter, 1'768'464'000);  // 08:00 UTC
    EXPECT_EQ(*summer, 1'784'098'830);  // 07:00:30 UTC
    WallClock wall = WallClock::virtualAt(*winter);
    // 59 frames are about 983 ms, so the whole-second count must not have moved yet.
    wall.advance(1000.0 / 60 * 59);
    EXPECT_EQ(wall.seconds(), *winter);
    wall.advance(1000.0 / 60);  // sixty frames make one second exactly
    EXPECT_EQ(wall.seconds(), *winter + 1);
    // Fifteen hours on from 09:00:01 is 00:00:01 the next day, so the date and the weekday must
    // roll over too.
    wall.advance(3600'000.0 * 15);
    EXPECT_EQ(formatLocalTime(wall.local()), "2026-01-16T00:00:01");
    EXPECT_EQ(wall.local().weekday, 5);  // a Friday
    // An unset TZ and an empty one are different settings, so an unset one is removed again.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
