#pragma once
// The tap ripple: a translucent circle that grows from a tenth of its size over the tapped object and
// then goes away.

#include <functional>

#include "engine/display/Node.h"
#include "engine/runtime/Transitions.h"

namespace brioluz {

// White at 15 % (black with `dark`); on a theme swatch (data "myName" == "tema") white at 45 %. The
// circle lies over everything in the target's group. `done` runs once it is gone, also when the growth
// is interrupted.
void showTapRipple(engine::Transitions& transitions, engine::Node& target, double radius, bool dark,
                   std::function<void()> done = {});

}  // namespace brioluz
