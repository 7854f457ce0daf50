#pragma once
// The app's scenes by name, and their registration with the scene manager.

#include <string_view>

namespace brioluz {

struct AppContext;

namespace scene {
inline constexpr std::string_view splash = "presentation";
inline constexpr std::string_view home = "scene1";
inline constexpr std::string_view viewer = "showquote";
inline constexpr std::string_view search = "search";
inline constexpr std::string_view reminderSettings = "overlayReminder";
}  // namespace scene

void defineScenes(AppContext& ctx);

}  // namespace brioluz
