#pragma once
// Who the app is to the phone: its name in the notification shade, its package and bundle identifier, the
// title the store gives its review prompt, and the version it is released as (the rating asks again when
// it changes; the phone's package carries it too).

#include "engine/device/DeviceProfile.h"

namespace brioluz {

inline engine::AppIdentity appIdentity() {
    return {.name = "Brioluz",
            .packageName = "com.brioluz.frases",
            .reviewPromptTitle = "¿Te gusta Brioluz?",
            .version = "1.6.5"};
}

}  // namespace brioluz
