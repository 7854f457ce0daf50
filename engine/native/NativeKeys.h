#pragma once
// Keys meet the phone's own controls before the app: an open alert takes every key (the Android back key
// cancels it), then a text input with the focus takes its editing keys. Installed once a runtime, on the
// first alert or the first use of the keyboard.

namespace engine {

class Runtime;

void installNativeKeys(Runtime& runtime);

}  // namespace engine
