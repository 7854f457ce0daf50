#include "widgets/ScreenTimers.h"

#include <algorithm>

namespace brioluz {

engine::TimerHandle ScreenTimers::after(double ms, std::function<void()> action) {
    // Actions that already ran leave their handles here; they are dropped as new ones come.
    std::erase_if(waiting_, [](const engine::TimerHandle& t) { return !t.pending(); });
    waiting_.push_back(timers_.start(ms, std::move(action)));
    return waiting_.back();
}

void ScreenTimers::leave() {
    for (const engine::TimerHandle& t : waiting_) {
        if (t.pending()) timers_.cancel(t);
    }
    waiting_.clear();
}

}  // namespace brioluz
