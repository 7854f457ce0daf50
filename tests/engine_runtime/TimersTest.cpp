/*
 * Checks one-shot, counted and endless timers, along with pausing, cancelling and starting timers
 * from inside callbacks. Timers read a shared clock and fire only from update, so each test moves
 * the clock first and then updates. Frame lengths are chosen so that due times fall on a frame or
 * just beside one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Timers.h"

using namespace engine;

namespace {

// Runs frames of a given length up to a time, as the frame loop does.
struct ClockedTimers {
    RunClock clock;
    // Built from the clock, so it has to be declared after it.
    Timers timers{clock};
    void runTo(double ms, double frame = 1000.0 / 60) {
        while (clock.now() < ms) {
            clock.set(std::min(ms, clock.now() + frame));
            timers.update();
        }
    }
};

}  // namespace

TEST(Timers, OneShotFiresOnceWhenDue) {
    ClockedTimers c;
    std::vector<double> fired;
    auto t = c.timers.start(100, [&] { fired.push_back(c.clock.now()); });
    // Steps of 0.1 add up with rounding errors, which is why the firing time is compared with a
    // tolerance further down.
    c.runTo(99.9, 0.1);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(t.pending());
    c.runTo(500, 0.1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 100, 1e-9);
    EXPECT_FALSE(t.pending());
}

TEST(Timers, PauseAndResumeKeepTheRemainingTime) {
    ClockedTimers c;
    double firedAt = -1;
    auto t = c.timers.start(1000, [&] { firedAt = c.clock.now(); });
    c.runTo(400, 10);
    auto left = c.timers.pause(t);
    ASSERT_TRUE(left);
    // Started at 0 and paused at 400, so 600 of the 1000 ms are left.
    EXPECT_DOUBLE_EQ(*left, 600);
    EXPECT_TRUE(t.paused());
    EXPECT_FALSE(c.timers.pause(t));  // already paused
    c.runTo(5000, 10);
    EXPECT_EQ(firedAt, -1);
    // Resuming at 5000 with 600 left makes it due at 5600; the frame at 5590 must still be too
    // early.
    EXPECT_EQ(c.timers.resume(t), 600);
    c.runTo(5590, 10);
    EXPECT_EQ(firedAt, -1);
    c.runTo(5600, 10);
    EXPECT_DOUBLE_EQ(firedAt, 5600);
    EXPECT_FALSE(c.timers.resume(t));  // finished
}

TEST(Timers, RepeatingTimerWithCountStops) {
    ClockedTimers c;
    std::vector<int> counts;
    auto t = c.timers.start(
        300, [&](const TimerEvent& e) { counts.push_back(e.count); }, 3);
    c.runTo(3000, 10);
    // The count passed to the callback starts at 1. The timer is due at 300, 600 and 900, then
    // stays silent although the run goes on to 3000.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(t.pending());
    EXPECT_EQ(c.timers.pendingCount(), 0u);
}

TEST(Timers, ForeverRepeatsUntilItsCallbackCancelsIt) {
    ClockedTimers c;
    int ticks = 0;
    c.timers.start(
        3000,
        [&](const TimerEvent& e) {
            // The handle from start is not kept, so the event's source is the way to cancel. The
            // fourth tick comes at about 12 seconds of the 60 run.
            if (++ticks == 4) c.timers.cancel(e.source);
        },
        Timers::forever);
    c.runTo(60000);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(c.timers.pendingCount(), 0u);
}

TEST(Timers, CancelledTimerNeverFiresAndReportsIt) {
    ClockedTimers c;
    bool fired = false;
    auto t = c.timers.start(50, [&] { fired = true; });
    EXPECT_TRUE(c.timers.cancel(t));
    EXPECT_FALSE(c.timers.cancel(t));
    c.runTo(200);
    EXPECT_FALSE(fired);
    // A handle that was never given a timer can still be asked.
    EXPECT_FALSE(TimerHandle().pending());
}

// A timer started inside a callback, even with no delay, waits for a later frame; one cancelled by an
// earlier callback of the same frame does not fire.
TEST(Timers, CallbacksNeverRunInsideAnotherCallback) {
    ClockedTimers c;
    std::vector<std::string> log;
    // Declared before the first callback, which captures it by reference, and filled in only after
    // that timer has been started.
    TimerHandle second;
    c.timers.start(10, [&] {
        log.push_back("first");
        c.timers.start(0, [&] { log.push_back("nested"); });
        c.timers.cancel(second);
    });
    second = c.timers.start(10, [&] { log.push_back("second"); });
    // A single frame in which both timers are due; the first one started runs first and so gets to
    // cancel the other.
    c.clock.set(10);
    c.timers.update();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    c.clock.set(20);
    c.timers.update();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "nested"}));
}

TEST(Timers, NextDueSkipsPausedTimers) {
    ClockedTimers c;
    auto a = c.timers.start(20, [] {});
    c.timers.start(500, [] {});
    EXPECT_EQ(c.timers.nextDue(), 20);
    c.timers.pause(a);
    // The paused timer would have been due at 20, so the next time comes from the other one.
    EXPECT_EQ(c.timers.nextDue(), 500);
}
