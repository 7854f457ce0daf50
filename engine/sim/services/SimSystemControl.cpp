/*
 * Holds the status bar state the app sets, passes its exit request to the host, and gives the
 * names of status bar styles and system UI modes as text.
 */
#include "engine/sim/services/SimSystemControl.h"

#include <utility>

namespace engine {

SimSystemControl::SimSystemControl(std::function<void()> onExitRequest)
    : onExitRequest_(std::move(onExitRequest)) {}

void SimSystemControl::setStatusBar(bool visible, StatusBarStyle style) {
    statusBarVisible_ = visible;
    statusBarStyle_ = style;
}

void SimSystemControl::requestExit() {
    // The flag is set before the handler runs, so a handler that reads exitRequested() sees true.
    // Without a handler, the flag is the request's only trace.
    exitRequested_ = true;
    if (onExitRequest_) onExitRequest_();
}

const char* statusBarStyleName(StatusBarStyle style) {
    switch (style) {
        case StatusBarStyle::Default:
            return "default";
        case StatusBarStyle::Light:
            return "light";
        case StatusBarStyle::Dark:
            return "dark";
        case StatusBarStyle::Translucent:
            return "translucent";
        case StatusBarStyle::LightTransparent:
            return "lightTransparent";
        case StatusBarStyle::DarkTransparent:
            return "darkTransparent";
    }
    // A value matching no case still gets a name, so the returned pointer is never null.
    return "default";
}

const char* systemUiModeName(SystemUiMode mode) {
    switch (mode) {
        case SystemUiMode::Default:
            return "default";
        case SystemUiMode::LowProfile:
            return "lowProfile";
        case SystemUiMode::Immersive:
            return "immersive";
        case SystemUiMode::ImmersiveSticky:
            return "immersiveSticky";
    }
    return "default";
}

}  // namespace engine
