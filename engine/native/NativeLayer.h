#pragma once
// Where the phone's own controls are drawn: above every scene and the overlay, in the stage's alerts layer,
// as three groups from back to front: text fields and boxes, the on-screen keyboard, alert dialogs. Made on
// first use.

#include "engine/display/Group.h"
#include "engine/display/Stage.h"

namespace engine {

enum class NativePart { Fields, Keyboard, Dialogs };

Group& nativeLayer(Stage& stage, NativePart part);

}  // namespace engine
