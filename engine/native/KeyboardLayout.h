#pragma once
// The keys of the simulated on-screen keyboard: a Spanish layout (with ñ) of letters and a page of digits
// and signs, placed as on the platform's own keyboard (Gboard, the iOS keyboard), in content units from the
// panel's top-left corner.

#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/native/PlatformLook.h"
#include "engine/native/TextInput.h"

namespace engine {

enum class KeyKind { Character, Shift, Backspace, Symbols, Letters, Space, Return };

enum class KeyboardPage { Letters, Symbols };

struct KeyboardKey {
    KeyKind kind = KeyKind::Character;
    std::string characters;  // what a Character key types (already upper case when shifted)
    std::string label;       // what the key shows
    Rect frame;
};

struct KeyboardPlan {
    double height = 0;
    std::vector<KeyboardKey> keys;
};

// The keys for a panel `width` units wide; `bottomInset` is the screen's unsafe strip at the bottom (the
// home indicator), which the panel covers too.
KeyboardPlan planKeyboard(const PlatformLook& look, double width, double bottomInset, KeyboardPage page,
                          bool shifted, ReturnKey returnKey);

// What the return key shows in Spanish on iOS ("intro", "Buscar", ...); Android shows an icon instead.
std::string returnKeyLabel(ReturnKey key);

}  // namespace engine
