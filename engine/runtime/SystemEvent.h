#pragma once
// Lifecycle events of the application, as the app's one system-event handler receives them.

#include <string_view>

namespace engine {

enum class SystemEventType { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };

struct SystemEvent {
    SystemEventType type = SystemEventType::ApplicationStart;
};

// "applicationStart", "applicationSuspend", ...
std::string_view systemEventName(SystemEventType type);

// The screen changed size (the device turned); the stage already has the new content area.
struct ResizeEvent {
    double visibleWidth = 0, visibleHeight = 0;
    bool landscape() const { return visibleWidth > visibleHeight; }
};

}  // namespace engine
