#pragma once
// The app's screens by name, and what one screen asks of the viewer. The scene names are the strings the
// scene manager knows the screens by; they are written here and nowhere else.

#include <string_view>

#include "model/ViewerRequest.h"

namespace brioluz {

enum class ScreenId { Splash, Home, Viewer, Search, ReminderSettings };

constexpr std::string_view sceneName(ScreenId id) {
    switch (id) {
        case ScreenId::Splash:
            return "presentation";
        case ScreenId::Home:
            return "scene1";
        case ScreenId::Viewer:
            return "showquote";
        case ScreenId::Search:
            return "search";
        case ScreenId::ReminderSettings:
            return "overlayReminder";
    }
    return "";
}

// The scene names as the scene manager's calls take them.
namespace scene {
inline constexpr std::string_view splash = sceneName(ScreenId::Splash);
inline constexpr std::string_view home = sceneName(ScreenId::Home);
inline constexpr std::string_view viewer = sceneName(ScreenId::Viewer);
inline constexpr std::string_view search = sceneName(ScreenId::Search);
inline constexpr std::string_view reminderSettings = sceneName(ScreenId::ReminderSettings);
}  // namespace scene

}  // namespace brioluz
