#pragma once
// How fast a finger was moving vertically when it let go, from its last moves: what a list or a wheel
// flings with. A finger that rested before lifting has no speed.

#include <vector>

namespace engine {

class FingerSpeed {
  public:
    // Moves older than this before the release do not count; a longer rest means no fling.
    static constexpr double windowMs = 100;

    void start(double timeMs, double y);
    void add(double timeMs, double y);
    // Units per ms (positive downwards), at most momentum::kMaxSpeed either way.
    double atRelease(double timeMs) const;

  private:
    struct Sample {
        double time, y;
    };
    std::vector<Sample> samples_;
};

}  // namespace engine
