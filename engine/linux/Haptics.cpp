/*
 * Sends a button-press event to the feedback daemon without waiting for the result. The
 * constructor's outcome, kept in available_, decides whether later presses and the final shutdown
 * touch the library at all.
 */
#include "engine/linux/Haptics.h"

#include <cstdio>

#ifdef BRIOLUZ_HAPTICS
#define LIBFEEDBACK_USE_UNSTABLE_API
#include <libfeedback.h>
#endif

namespace engine {

#ifdef BRIOLUZ_HAPTICS

Haptics::Haptics(const std::string& appId) {
    GError* error = nullptr;
    available_ = lfb_init(appId.c_str(), &error);
    if (!available_) {
        std::fprintf(stderr, "haptics: no feedback daemon: %s\n", error ? error->message : "unknown reason");
        if (error) g_error_free(error);
    }
}

Haptics::~Haptics() {
    if (available_) lfb_uninit();
}

void Haptics::buttonPressed() {
    if (!available_) return;
    LfbEvent* event = lfb_event_new("button-pressed");
    // The call holds its own reference while it runs.
    lfb_event_trigger_feedback_async(event, nullptr, nullptr, nullptr);
    g_object_unref(event);
}

#else

// Without BRIOLUZ_HAPTICS the class keeps its interface, and available_ stays false.
Haptics::Haptics(const std::string&) {}
Haptics::~Haptics() = default;
void Haptics::buttonPressed() {}

#endif

}  // namespace engine
