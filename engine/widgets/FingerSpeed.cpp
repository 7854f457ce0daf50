/*
 * Turns vertical finger samples into a release speed: start resets the list, add appends and trims
 * it, and atRelease divides distance by time within the window.
 */
#include "engine/widgets/FingerSpeed.h"

#include <algorithm>

#include "engine/widgets/Momentum.h"

namespace engine {

void FingerSpeed::start(double timeMs, double y) {
    samples_.clear();
    samples_.push_back({timeMs, y});
}

void FingerSpeed::add(double timeMs, double y) {
    samples_.push_back({timeMs, y});
    while (samples_.size() > 2 && samples_.front().time < timeMs - windowMs)
        samples_.erase(samples_.begin());
}

double FingerSpeed::atRelease(double timeMs) const {
    if (samples_.size() < 2 || timeMs - samples_.back().time > windowMs) return 0;
    const Sample& last = samples_.back();
    auto first = std::find_if(samples_.begin(), samples_.end(),
                              [&](const Sample& s) { return s.time >= timeMs - windowMs; });
    if (first == samples_.end() || &*first == &last) return 0;
    // Moves given at one instant (a scripted swipe) count as one frame apart.
    double dt = std::max(last.time - first->time, 1000.0 / 60.0);
    // With samples (0, 0) and (50, 100) and release at 60, this is 100 / 50 = 2 before the clamp.
    return std::clamp((last.y - first->y) / dt, -momentum::kMaxSpeed, momentum::kMaxSpeed);
}

}  // namespace engine
