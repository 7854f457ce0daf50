#pragma once
// A key as the app receives it. Names are lower case: "back" (the Android back key; Esc and Backspace in
// the simulator), "f", "enter", ...

#include <string>

namespace engine {

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;
    KeyPhase phase = KeyPhase::Down;
    // The desktop key that made it in the simulator ("backspace", "escape", "left", "v"...), so a text
    // field can tell Backspace from Esc; empty on a phone and for injected keys.
    std::string hostKey{};
    bool control = false, shift = false;
};

}  // namespace engine
