#pragma once
// The pressed look of the app's action buttons and picture arrows, over the shared press behaviour: the
// control shows its pressed look while held, returns to rest when the finger strays or the press ends,
// and its action runs a moment after release so the pressed look shows (or at once, for the arrows). The
// control takes no new press while its release is handled, or for a while longer when it asks.

#include <functional>

#include "engine/display/Node.h"
#include "engine/runtime/Runtime.h"

namespace brioluz {

struct FeedbackOptions {
    std::function<void()> pressedLook, restLook;
    double delayMs = 20;        // from release to the action and the rest look
    bool actAtRelease = false;  // the action runs at release; only the rest look waits
    double lockedMs = 0;        // more time after the action during which presses are ignored
    // Presses are ignored while this says no (a panel lies over the screen).
    std::function<bool()> accepts;
    std::function<void()> action;
};

void addPressFeedback(engine::Runtime& runtime, engine::Node& node, FeedbackOptions options);

}  // namespace brioluz
