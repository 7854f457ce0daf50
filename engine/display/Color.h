#pragma once
// Colours as red, green, blue and opacity from 0 to 1 (Overview, "Units").

namespace engine {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    // One number is a grey of that level.
    constexpr Color(double grey, double alpha = 1) : r(grey), g(grey), b(grey), a(alpha) {}
    constexpr Color(double red, double green, double blue, double alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    // Components in 255ths, as some tables of the spec give them.
    static constexpr Color from255(double red, double green, double blue, double alpha = 1) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
