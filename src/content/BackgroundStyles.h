#pragma once
// The viewer's background items (134 pictures, 11 radial and 7 linear gradients), the text colour
// and shadow each one takes, and the cycle of quote fonts.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Geometry.h"

namespace brioluz {

inline constexpr int cantImg = 134;
inline constexpr int kBackgroundItems = cantImg + 18;  // 152
inline constexpr int kStartingBackground = 140;
// The pictures a later run may open on, chosen at random.
inline constexpr std::array<int, 21> kOpeningPictures{1,  4,  5,  10, 25, 42, 43, 45, 47, 51, 55,
                                                      64, 65, 67, 68, 76, 82, 83, 84, 85, 86};

enum class BackgroundKind { Picture, Radial, Linear };

struct BackgroundItem {
    BackgroundKind kind = BackgroundKind::Picture;
    std::string picture;             // "assets/imgN.jpg" for a picture
    engine::Color first, second;     // inner/top and outer/bottom colour of a gradient
    engine::Point centre{0.5, 0.5};  // of a radial gradient, as fractions of the square
};

// Item 1 to 152; empty outside that range.
std::optional<BackgroundItem> backgroundItem(int n);

struct TextStyle {
    engine::Color colour;  // quote and author
    double quoteAlpha = 1;
    double authorAlpha = 0.7;  // what the author shows at while the author line is on
    bool shadow = false;
    engine::Color shadowColour{0, 0, 0, 0};  // fully transparent without a shadow
    bool authorShadow = false;               // the author line takes the quote's shadow as well
};

TextStyle textStyleFor(int n);

inline constexpr int kFontCount = 18;
const std::array<std::string_view, kFontCount>& fontsTable();
// The author line's font for a quote font.
std::string_view authorFontFor(std::string_view quoteFont);

}  // namespace brioluz
