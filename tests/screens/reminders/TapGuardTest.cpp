#include "screens/reminders/TapGuard.h"

#include <gtest/gtest.h>

#include "engine/runtime/RunClock.h"

namespace brioluz {
namespace {

// A guarded control acts once per wait; a screen that leaves cancels the wait, so the control is not left
// refusing taps when the screen comes back.
TEST(TapGuard, RefusesTapsDuringItsWaitAndNoLongerOnceTheScreenHasLeft) {
    engine::RunClock clock;
    engine::Timers timers(clock);
    auto at = [&](double ms) {
        clock.set(ms);
        timers.update();
    };
    ScreenTimers later(timers);
    TapGuard guard(later), other(later);

    EXPECT_TRUE(guard.admit(500));
    at(100);
    EXPECT_FALSE(guard.admit(500));
    EXPECT_TRUE(other.admit(500));  // each control waits on its own
    at(500);
    EXPECT_TRUE(guard.admit(500));

    at(550);  // both still waiting
    EXPECT_FALSE(other.admit(500));
    later.leave();
    EXPECT_TRUE(guard.admit(500));
    EXPECT_TRUE(other.admit(500));
}

}  // namespace
}  // namespace brioluz
