#pragma once
// Where the phone's own controls are drawn: above every scene and the overlay, in the stage's alerts layer,
// as three groups from back to front: text fields and boxes, the on-screen keyboard, alert dialogs. Made on
// first use.

#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Stage.h"

namespace engine {

enum class NativePart { Fields, Keyboard, Dialogs };

Group& nativeLayer(Stage& stage, NativePart part);

// What the phone's own controls remember per stage, beside what they draw.
struct NativeState {
    bool keysInstalled = false;
    // The key whose press cancelled an alert: its release belongs to that alert too.
    std::optional<std::string> keyThatClosedAnAlert;
};
NativeState& nativeState(Stage& stage);

}  // namespace engine
