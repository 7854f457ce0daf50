/*
 * Turns a lifecycle event type into its fixed text name; the returned views point at string
 * literals, so a caller may keep one without owning storage.
 */
#include "engine/runtime/SystemEvent.h"

namespace engine {

std::string_view systemEventName(SystemEventType type) {
    switch (type) {
        case SystemEventType::ApplicationStart:
            return "applicationStart";
        case SystemEventType::ApplicationSuspend:
            return "applicationSuspend";
        case SystemEventType::ApplicationResume:
            return "applicationResume";
        case SystemEventType::ApplicationExit:
            return "applicationExit";
    }
    return "unknown";
}

}  // namespace engine
