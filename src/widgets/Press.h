#pragma once
// The press behaviour of the app's buttons: the control takes the touch when it goes down, lets it go
// once the finger strays farther from the control's centre than a given distance, and acts when the
// touch ends (or is taken away by the system) while the control still holds it. A control is inactive
// while its action runs, so a touch arriving meanwhile does nothing.

#include <functional>

#include "engine/display/Node.h"
#include "engine/input/TouchDispatcher.h"

namespace brioluz {

struct PressOptions {
    // Farthest the finger may go from the control's centre, content units.
    double abandonDistance = 0;
    // When set and false, the control ignores touches (the screen behind a window, a busy control).
    std::function<bool()> accepts;
    std::function<void(const engine::TouchEvent&)> onPress;
    std::function<void(const engine::TouchEvent&)> onRelease;
};

// Replaces the node's touch handler. The node is inactive while its release action runs; the focus is the
// dispatcher's.
void makePressable(engine::TouchDispatcher& touches, engine::Node& node, PressOptions options);

// Where the node's centre lies on the content area.
engine::Point contentCentre(const engine::Node& node);

}  // namespace brioluz
