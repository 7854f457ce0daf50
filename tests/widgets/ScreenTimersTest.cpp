#include "widgets/ScreenTimers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/RunClock.h"

namespace brioluz {
namespace {

// Actions run when due while the screen stays; leaving cancels those still waiting, and the screen's
// later actions run again.
TEST(ScreenTimers, LeavingCancelsWhatStillWaits) {
    engine::RunClock clock;
    engine::Timers timers(clock);
    std::vector<std::string> ran;
    auto at = [&](double ms) {
        clock.set(ms);
        timers.update();
    };
    {
        ScreenTimers later(timers);
        later.after(60, [&] { ran.push_back("open"); });
        later.after(200, [&] { ran.push_back("back"); });
        at(60);
        later.leave();
        at(400);
        EXPECT_EQ(ran, std::vector<std::string>{"open"});

        later.after(100, [&] { ran.push_back("again"); });
        at(500);
        EXPECT_EQ(ran, (std::vector<std::string>{"open", "again"}));
        later.after(100, [&] { ran.push_back("never"); });
    }
    at(800);  // a screen that is gone runs nothing
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "again"}));
}

}  // namespace
}  // namespace brioluz
