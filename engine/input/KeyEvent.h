#pragma once
// A key as the app receives it. Names are lower case: "back" (the Android back key; Esc and Backspace in
// the simulator), "f", "enter", ...

#include <string>

namespace engine {

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;
    KeyPhase phase = KeyPhase::Down;
};

}  // namespace engine
