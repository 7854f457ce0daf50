#include "TextStyles.h"

#include <algorithm>
#include <array>

#include "Contrast.h"

namespace assets {
namespace {

constexpr std::array kDarkText{2,   7,   8,   13,  14,  16,  17,  19,  20,  21,  23,  24, 30, 37,
                               39,  41,  44,  54,  60,  61,  62,  63,  64,  65,  79,  80, 81, 95,
                               101, 102, 103, 105, 106, 114, 120, 122, 123, 124, 125, 134};

struct Tint {
    int item;
    int r, g, b;  // 255ths
};
constexpr std::array kTints{Tint{15, 0, 47, 41},  Tint{80, 0, 47, 41},  Tint{120, 0, 47, 41},
                            Tint{123, 0, 47, 41}, Tint{16, 21, 14, 87}, Tint{17, 21, 14, 87},
                            Tint{60, 21, 14, 87}, Tint{63, 21, 14, 87}, Tint{64, 21, 14, 87},
                            Tint{61, 73, 51, 36}, Tint{62, 73, 51, 36}, Tint{81, 69, 11, 103},
                            Tint{82, 69, 11, 103}};

constexpr std::array kShadowed{1,   2,   3,   8,   13,  14,  15,  16,  17,  23,  24,  26,  27,  28,  29,
                               30,  31,  32,  37,  38,  39,  42,  44,  46,  50,  51,  54,  56,  58,  66,
                               68,  72,  73,  74,  76,  78,  82,  83,  85,  87,  88,  89,  90,  93,  96,
                               106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117, 119, 120, 125, 129};
constexpr std::array kWhiteShadow{2,  8,  13, 14, 15, 16,  17,  23,  24, 30,
                                  37, 39, 44, 54, 82, 106, 114, 120, 125};

template <typename List>
bool listed(const List& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

}  // namespace

QuoteShadow quoteShadowFor(int n) {
    if (!listed(kShadowed, n)) return QuoteShadow::none;
    return listed(kWhiteShadow, n) ? QuoteShadow::white : QuoteShadow::black;
}

QuoteColour quoteColourFor(int n) {
    QuoteColour c;
    if (listed(kDarkText, n)) {
        c = {0.01, 0.01, 0.01, 0.87, true};
    }
    for (const Tint& t : kTints) {
        if (t.item == n) c = {t.r / 255.0, t.g / 255.0, t.b / 255.0, 1.0, true};
    }
    return c;
}

double shownTextLuminance(const QuoteColour& colour, double background) {
    return colour.opacity * relativeLuminance(colour.r, colour.g, colour.b) +
           (1 - colour.opacity) * background;
}

}  // namespace assets
