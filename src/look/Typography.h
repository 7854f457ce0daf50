#pragma once
// The type scale shared by the screens.

#include <string_view>

namespace brioluz::fonts {

inline constexpr std::string_view kRegText = "Roboto-Regular.ttf";
inline constexpr std::string_view kMedText = "Roboto-Medium.ttf";
inline constexpr double kFontSizeTitle = 32;
inline constexpr double kFontSize18 = 28;
inline constexpr double kFontSizeBody1 = 22;
inline constexpr double kFontSizeIconAppBar = 38;
inline constexpr double kToolBarHeight = 85;
inline constexpr double kHorizPadd = 24;
inline constexpr double kTitlePadd = 114;
// The wider paddings of the home list apply from this content width on (always, at 768).
inline constexpr double kTabletMinWidth = 500;

}  // namespace brioluz::fonts
