#pragma once
// The palette and the seven colour themes, with the current theme's derived colours.

#include <array>

#include "engine/display/Geometry.h"

namespace brioluz {

struct Theme {
    engine::Color light, dark;
    engine::Color rayita;  // underline of the search field
    engine::Color color1;  // top of a just-tapped row's gradient
    engine::Color botonesTop, botonesBottom;
};

inline constexpr int kThemeCount = 7;
inline constexpr int kDefaultTheme = 2;

const std::array<Theme, kThemeCount>& themes();

struct Colors {
    engine::Color colorP500{0.1294};
    engine::Color colorP700{0, 0, 0};
    engine::Color colorGrayLight1{0.9607};
    engine::Color colorTextPLight{1, 1, 1, 1};
    engine::Color colorBack{0.980392};

    int indice = kDefaultTheme;
    engine::Color themeLight = themes()[kDefaultTheme - 1].light;
    engine::Color themeDark = themes()[kDefaultTheme - 1].dark;

    // Makes `index` (1 to 7) the current theme and derives its two colours; an index out of range
    // keeps the current theme.
    void setTheme(int index);
    const Theme& theme() const { return themes()[indice - 1]; }
};

}  // namespace brioluz
