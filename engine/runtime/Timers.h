#pragma once
// One-shot and repeating timers on the run clock. Callbacks run only from update(), the frame loop's step,
// and never from inside another callback: a timer started (even with no delay) inside a callback fires on a
// later frame. A timer fires at most once a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/RunClock.h"

namespace engine {

struct TimerState;

// What a caller keeps of a timer; empty when default-made.
class TimerHandle {
  public:
    TimerHandle() = default;
    explicit operator bool() const { return state_ != nullptr; }
    // Still to fire at least once: neither cancelled nor finished.
    bool pending() const;
    bool paused() const;
    bool operator==(const TimerHandle&) const = default;

  private:
    friend class Timers;
    explicit TimerHandle(std::shared_ptr<TimerState> s) : state_(std::move(s)) {}
    std::shared_ptr<TimerState> state_;
};

struct TimerEvent {
    int count = 0;  // how many times this timer has fired, this time included
    TimerHandle source;
};

class Timers {
  public:
    static constexpr int forever = -1;

    explicit Timers(const RunClock& clock) : clock_(clock) {}

    // Fires `iterations` times (forever with Timers::forever or 0), `delayMs` apart, the first time `delayMs`
    // from now.
    TimerHandle start(double delayMs, std::function<void(const TimerEvent&)> callback, int iterations = 1);
    TimerHandle start(double delayMs, std::function<void()> callback, int iterations = 1);

    // Stops the countdown and keeps the time left; returns it (ms), or nothing when the timer is not pending
    // or already paused.
    std::optional<double> pause(const TimerHandle& timer);
    // Goes on with the time left at pause; returns it, or nothing when the timer was not paused.
    std::optional<double> resume(const TimerHandle& timer);
    // Returns false when the timer had already finished or been cancelled.
    bool cancel(const TimerHandle& timer);
    void cancelAll();

    // Fires every timer due at the clock's time, earliest due first.
    void update();

    // Time (run clock) at which the next unpaused timer is due, if any.
    std::optional<double> nextDue() const;
    std::size_t pendingCount() const;

  private:
    const RunClock& clock_;
    std::vector<std::shared_ptr<TimerState>> timers_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
