#pragma once
// What the phone does when the user taps a notification in the shade, for both hosts.

#include <cstddef>
#include <functional>

#include "engine/runtime/Runtime.h"
#include "engine/sim/services/SimPhone.h"

namespace engine {

// Takes the entry out of the shade and hands it to the running app ("inactive"), calling `resume` first when
// the app is suspended. A cold start (the app is closed) is left to the caller: the result says so and
// carries the event for the launch arguments.
ShadeTap tapShadeEntry(SimPhone& phone, const Runtime& runtime, std::size_t index,
                       const std::function<void()>& resume);

// How the phone's notification service sees the app.
AppRunState appRunState(AppState state);

}  // namespace engine
