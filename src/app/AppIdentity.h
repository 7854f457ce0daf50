#pragma once
// Who the app is to the phone: its name in the notification shade, its package and bundle identifier, and
// the title the store gives its review prompt.

#include "engine/device/DeviceProfile.h"

namespace brioluz {

inline engine::AppIdentity appIdentity() {
    return {
        .name = "Brioluz", .packageName = "com.brioluz.frases", .reviewPromptTitle = "¿Te gusta Brioluz?"};
}

}  // namespace brioluz
