#pragma once
// The delayed actions of one screen. A screen starts them here and calls leave() as it goes; an action
// still waiting then never runs, so nothing a screen scheduled acts after another screen has come.

#include <functional>
#include <vector>

#include "engine/runtime/Timers.h"

namespace brioluz {

class ScreenTimers {
  public:
    explicit ScreenTimers(engine::Timers& timers) : timers_(timers) {}
    ~ScreenTimers() { leave(); }
    ScreenTimers(const ScreenTimers&) = delete;
    ScreenTimers& operator=(const ScreenTimers&) = delete;

    // Runs `action` once, `ms` from now, unless the screen leaves first. The handle stays pending until
    // then, and stops being so once the screen leaves.
    engine::TimerHandle after(double ms, std::function<void()> action);
    // Cancels every action still waiting.
    void leave();

  private:
    engine::Timers& timers_;
    std::vector<engine::TimerHandle> waiting_;
};

}  // namespace brioluz
