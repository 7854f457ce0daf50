#pragma once
// The tap ripple: a translucent circle that grows from a tenth of its size over the tapped object and
// then goes away.

#include <functional>

#include "engine/display/Node.h"
#include "engine/runtime/Transitions.h"

namespace brioluz {

enum class RippleTone {
    Light,     // white at 15 %
    Dark,      // black at 15 %
    OnSwatch,  // white at 45 %, to show over a colour swatch
};

// The circle lies over everything in the target's group. `done` runs once it is gone, also when the
// growth is interrupted.
void showTapRipple(engine::Transitions& transitions, engine::Node& target, double radius, RippleTone tone,
                   std::function<void()> done = {});

}  // namespace brioluz
