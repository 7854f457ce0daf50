/*
 * Holds the fixed theme table and switches the current theme. Themes are numbered from 1 while the
 * array counts from 0, so index 7 reads element 6.
 */
#include "look/Palette.h"

namespace brioluz {

using engine::Color;

const std::array<Theme, kThemeCount>& themes() {
    // Built on the first call, so the table is ready even for a Colors object constructed during
    // static initialisation, whose member defaults call themes().
    static const Color kBlueTop{0, 0.5686, 0.9176, 1}, kBlueBottom{0.0078, 0.1686, 0.5411, 1};
    static const Color kAmberTop{0.9764, 0.7137, 0.1176}, kRedBottom{0.9294, 0.1294, 0.047, 1};
    static const std::array<Theme, kThemeCount> kThemes{{
        {{0.9372, 0.5921, 0.0392},
         {0.149, 0.0078, 0.0313},
         {0.9372, 0.5921, 0.0392, 1},
         {1, 0.3921, 0},
         kBlueTop,
         kBlueBottom},
        {{0.8, 0, 0.2},
         {0.149, 0.0078, 0.0313},
         {0.9333, 0.2392, 0.2274, 1},
         {1, 0.2235, 0.4627},
         kAmberTop,
         kRedBottom},
        {{0.149, 0.7764, 0.5529},
         {0.0156, 0.1019, 0.1843, 1},
         {0.5058, 0.9764, 0, 0.9},
         {0.2627, 0.9372, 0.3882},
         kAmberTop,
         kRedBottom},
        {{0.12941176470588237, 0.5882352941176471, 0.9529411764705882},
         {0.0313, 0.0941, 0.2117},
         {0.098, 0.9215, 1, 1},
         {0.098, 0.9215, 1},
         kAmberTop,
         kRedBottom},
        {{1, 0.2509, 0.5058},
         {0.1333, 0.0823, 0.098},
         {0.9333, 0.2235, 0.7725, 1},
         {0.9333, 0.2235, 0.7725},
         kBlueTop,
         kBlueBottom},
        {{0.7411, 0.0196, 0.8666},
         {0.1333, 0.0823, 0.098},
         {0.9333, 0.2235, 0.7725, 1},
         {1, 0.0784, 1},
         kAmberTop,
         kRedBottom},
        {{0.5882}, {0.149, 0.196, 0.2196}, {1, 1, 1, 0.8}, {0.9607}, {0.8, 0, 0.2}, {0.2, 0.2, 0.2}},
    }};
    return kThemes;
}

void Colors::setTheme(int index) {
    if (index < 1 || index > kThemeCount) return;
    // The index and the two colours change together: theme() looks the index up on each call, but
    // themeLight and themeDark are copies and would keep the old theme's colours if indice were
    // set alone.
    indice = index;
    themeLight = themes()[index - 1].light;
    themeDark = themes()[index - 1].dark;
}

}  // namespace brioluz
