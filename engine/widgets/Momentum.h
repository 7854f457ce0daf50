#pragma once
// How a list moves on its own after the finger lets go: it slides on and slows down like a phone's list,
// and, with bounce, runs a little past an end and springs back. Offsets are content units (0 at the top,
// negative further down); velocities are units per millisecond.

namespace engine {

struct ScrollRange {
    double min =
        0;  // the offset at the end: viewport height - scroll height, or 0 when the content is shorter
    double max = 0;  // the offset at the top
    bool bounce = true;

    bool contains(double offset) const { return offset >= min && offset <= max; }
    double clamp(double offset) const { return offset < min ? min : offset > max ? max : offset; }
};

struct Motion {
    double offset = 0;
    double velocity = 0;
};

namespace momentum {

// How long (ms) a free slide takes to lose about two thirds of its speed.
constexpr double kSlideTimeConstant = 325;
// Below this speed (units per ms) a slide is over.
constexpr double kRestSpeed = 0.01;
// The fastest fling taken from a finger (units per ms).
constexpr double kMaxSpeed = 8;
// The spring that brings bounced content back: critically damped, about 400 ms to settle.
constexpr double kSpringRate = 1.0 / 75;

// The motion `dtMs` later. Inside the range the speed decays; past an end, with bounce, a spring pulls the
// content back; without bounce the content stops at the end (speed 0).
Motion advance(Motion m, const ScrollRange& range, double dtMs);

// Whether the motion is over: slow enough inside the range, or settled on an end.
bool atRest(const Motion& m, const ScrollRange& range);

// Where a slide starting with this speed would come to rest if nothing stopped it.
double restingOffset(double offset, double velocity);

// Where the content sits when a finger drags it `past` units beyond an end: it follows ever less (a rubber
// band), never more than half the viewport height.
double rubberBand(double past, double viewportHeight);

}  // namespace momentum
}  // namespace engine
