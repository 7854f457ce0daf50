#pragma once
// Keeps one button or icon from acting again for a while after a tap. The wait runs on the screen's timers,
// so once the screen leaves (and its timers are cancelled) the control takes taps again.

#include "engine/runtime/Timers.h"
#include "widgets/ScreenTimers.h"

namespace brioluz {

class TapGuard {
  public:
    explicit TapGuard(ScreenTimers& timers) : timers_(timers) {}

    // True when the control may act now; it then ignores taps for `ms`.
    bool admit(double ms) {
        if (wait_.pending()) return false;
        wait_ = timers_.after(ms, [] {});
        return true;
    }

  private:
    ScreenTimers& timers_;
    engine::TimerHandle wait_;
};

}  // namespace brioluz
