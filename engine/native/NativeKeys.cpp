/*
 * Adds a single key interceptor per native state, setting the flag first so repeat calls return
 * early; the keyboard is asked only when the alert declines.
 */
#include "engine/native/NativeKeys.h"

#include "engine/native/Alert.h"
#include "engine/native/Keyboard.h"
#include "engine/native/NativeLayer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void installNativeKeys(Runtime& runtime) {
    bool& installed = nativeState(runtime.stage()).keysInstalled;
    if (installed) return;
    installed = true;
    runtime.addKeyInterceptor([&runtime](const KeyEvent& key) {
        return alertTakesKey(runtime, key) || keyboardTakesKey(runtime, key);
    });
}

}  // namespace engine
