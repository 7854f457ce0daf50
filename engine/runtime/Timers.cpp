/*
 * Keeps a list of shared timer states that handles also point to, so a handle still answers after
 * its timer has left the list. Starting, pausing and resuming turn a delay into a due time on the
 * run clock and back; update() then fires what is due. Cancelling one timer only marks its state
 * finished, and the next update() drops it from the list.
 */
#include "engine/runtime/Timers.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of 1000/60: a timer due on a frame must not miss it by a rounding error.
constexpr double kClockSlackMs = 1e-6;
}  // namespace

struct TimerState {
    double delay = 0;
    double due = 0;
    double leftWhenPaused = 0;
    int iterations = 1;  // still to fire; negative means forever
    int count = 0;
    bool paused = false;
    bool finished = false;  // cancelled or done
    std::uint64_t sequence = 0;
    std::function<void(const TimerEvent&)> callback;
};

bool TimerHandle::pending() const {
    return state_ && !state_->finished;
}
bool TimerHandle::paused() const {
    return state_ && !state_->finished && state_->paused;
}

TimerHandle Timers::start(double delayMs, std::function<void(const TimerEvent&)> callback, int iterations) {
    auto s = std::make_shared<TimerState>();
    s->delay = std::max(0.0, delayMs);
    s->due = clock_.now() + s->delay;
    s->iterations = iterations <= 0 ? -1 : iterations;
    s->sequence = nextSequence_++;
    s->callback = std::move(callback);
    timers_.push_back(s);
    return TimerHandle(std::move(s));
}

TimerHandle Timers::start(double delayMs, std::function<void()> callback, int iterations) {
    return start(
        delayMs, [cb = std::move(callback)](const TimerEvent&) { cb(); }, iterations);
}

std::optional<double> Timers::pause(const TimerHandle& timer) {
    TimerState* s = timer.state_.get();
    if (!s || s->finished || s->paused) return std::nullopt;
    s->paused = true;
    // An overdue timer keeps 0 rather than a negative rest. Due at 500 and paused at 480 leaves
    // 20, and a resume at 900 makes it due at 920.
    s->leftWhenPaused = std::max(0.0, s->due - clock_.now());
    return s->leftWhenPaused;
}

std::optional<double> Timers::resume(const TimerHandle& timer) {
    TimerState* s = timer.state_.get();
    if (!s || s->finished || !s->paused) return std::nullopt;
    s->paused = false;
    s->due = clock_.now() + s->leftWhenPaused;
    return s->leftWhenPaused;
}

bool Timers::cancel(const TimerHandle& timer) {
    TimerState* s = timer.state_.get();
    if (!s || s->finished) return false;
    s->finished = true;
    s->callback = nullptr;  // lets go of whatever the callback holds
    return true;
}

void Timers::cancelAll() {
    for (auto& s : timers_) {
        s->finished = true;
        s->callback = nullptr;
    }
    timers_.clear();
}

void Timers::update() {
    const double now = clock_.now();
    // Shared copies, because callbacks may start timers or call cancelAll() and so change timers_
    // while the firing loop runs.
    std::vector<std::shared_ptr<TimerState>> due;
    for (const auto& s : timers_)
        if (!s->finished && !s->paused && s->due <= now + kClockSlackMs) due.push_back(s);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });
    for (const auto& s : due) {
        // An earlier callback may have cancelled or paused this one.
        if (s->finished || s->paused) continue;
        ++s->count;
        // An endless timer stays at -1, so the zero test below never ends it.
        if (s->iterations > 0) --s->iterations;
        bool last = s->iterations == 0;
        // The next due time counts from the last one, not from now: with a delay of 100, a timer
        // due at 100 that fires at 116.7 is due again at 200. After a long gap it catches up by
        // one firing per update.
        if (last)
            s->finished = true;
        else
            s->due += s->delay;
        // The callback may cancel its own timer; keep it alive for the call.
        auto callback = last ? std::move(s->callback) : s->callback;
        if (callback) callback(TimerEvent{s->count, TimerHandle(s)});
    }
    std::erase_if(timers_, [](const auto& s) { return s->finished; });
}

std::optional<double> Timers::nextDue() const {
    std::optional<double> next;
    for (const auto& s : timers_)
        if (!s->finished && !s->paused && (!next || s->due < *next)) next = s->due;
    return next;
}

std::size_t Timers::pendingCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& s) { return !s->finished; });
}

}  // namespace engine
