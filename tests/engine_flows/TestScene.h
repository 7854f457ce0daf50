#pragma once
// A tiny app for the flow runner's own tests: a button, a text field, a long list, a second scene, a
// "Ready" label that shows 3000 ms after start, and a reminder due 60 s after it is asked for.
//
// Screen "main": "Press me" (counts presses into the status line), "Remind me" (schedules "Time to read"
// in 60 s), "Next" (cross-fades to "second" in 300 ms, whose "Go back" fades back and whose "Open panel"
// slides in a panel with a list of rows "Panel row 1" to "Panel row 30"), the field (id "field"), a list of
// rows "Row 1" to "Row 40" in a scroll view under the buttons. The status line (id "status") says what
// happened last.

#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/sim/flow/FlowPlayer.h"

namespace flowtest {

std::shared_ptr<void> installTestApp(engine::Runtime& runtime);
// Types into and erases from the test app's field.
engine::FlowTyping testAppTyping();

}  // namespace flowtest
