#pragma once
// The logical drawing area and the app's metadata.

#include <string_view>

namespace brioluz::config {

inline constexpr double kWidth = 768;
inline constexpr double kHeight = 1024;
inline constexpr std::string_view kScale = "zoomEven";
inline constexpr int kFps = 60;

inline constexpr std::string_view kAppName = "Brioluz";
inline constexpr std::string_view kAppVersion = "1.6.5";
inline constexpr std::string_view kMode = "release";

}  // namespace brioluz::config
