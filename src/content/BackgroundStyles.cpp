/*
 * Turns an item number from 1 to 152 into what the viewer draws: a picture or gradient, and the
 * colour, opacity and shadow of the text over it. Picture paths are built from the number, while
 * gradients and text styles come from constant tables keyed by it, so renumbering an item means
 * changing those tables together. The quote fonts and the choice of author font are separate from
 * the item number.
 */
#include "content/BackgroundStyles.h"

#include <algorithm>
#include <initializer_list>

namespace brioluz {

using engine::Color;

namespace {

bool contains(std::initializer_list<int> list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Centres of the radial gradients: the middle, near the top, near the bottom.
constexpr engine::Point kTableGrad[] = {{0.5, 0.5}, {0.5, 0.1}, {0.5, 0.9}};

// One row of kTableColors. The centre also decides the kind: backgroundItem takes any value but 0
// as radial.
struct Gradient {
    Color first, second;
    int centre;  // 1-based into kTableGrad; 0 for a linear gradient
};

// Row i, from 0, is item i + 135, so a row's position is its number. Inserting one in the middle
// shifts the later items away from their entries in kShadowedGradients. The 18 rows must agree
// with kBackgroundItems, the limit backgroundItem checks before it indexes here.
constexpr Gradient kTableColors[] = {
    {{0.9372, 0.5921, 0.0392}, {0.149, 0.0078, 0.0313}, 2},  // 135
    {{0.149, 0.7764, 0.5529}, {0.0156, 0.1019, 0.1843}, 2},
    {{1, 0.2509, 0.5058}, {0.1333, 0.0823, 0.098}, 2},
    {{0.7411, 0.0196, 0.8666}, {0.1333, 0.0823, 0.098}, 2},
    {{0.0117, 0.3294, 0.2627}, {0.0156, 0.1019, 0.1843}, 2},
    {{0.8, 0, 0.2}, {0.149, 0.0078, 0.0313}, 1},  // 140
    {{0.8, 0, 0.2}, {0.149, 0.0078, 0.0313}, 2},
    {{1, 0.7568, 0.0274}, {0.3529, 0.2666, 0}, 2},
    {{1, 0.7568, 0.0274}, {0.3529, 0.2666, 0}, 1},
    {{0, 0.5686, 0.9176}, {0.0078, 0.1686, 0.5411}, 1},
    {{0, 0.5686, 0.9176}, {0.0078, 0.1686, 0.5411}, 2},  // 145
    {{1, 0.9215, 0.2313}, {0.9568, 0.2627, 0.2117}, 0},  // 146
    {{1, 0.9215, 0.2313}, {0, 0.9019, 0.4627}, 0},
    {{1, 0.9215, 0.2313}, {1, 0.2509, 0.5058}, 0},
    {{0, 0.9019, 0.4627}, {0.1294, 0.5882, 0.9529}, 0},
    {{0.1294, 0.5882, 0.9529}, {0.6117, 0.1529, 0.6901}, 0},
    {{1, 0.2509, 0.5058}, {0.6117, 0.1529, 0.6901}, 0},
    {{0.8, 1, 0.5647}, {0, 0.9019, 0.4627}, 0},  // 152
};

// Items with dark text: the quote at 0.87 and the author line at 0.54. Pictures 61 and 62 carry brown text
// of their own (below) whose author line shows at 0.7: brown at 0.54 would need a nearly white picture
// to keep the author line readable.
constexpr std::initializer_list<int> kTextColorDarkIndex = {
    2,  7,  8,  13, 14, 16, 17, 19,  20,  21,  23,  24,  30,  37,  39,  41,  44,  54,  60,
    63, 64, 65, 79, 80, 81, 95, 101, 102, 103, 105, 106, 114, 120, 122, 123, 124, 125, 134};

struct OwnColour {
    std::initializer_list<int> items;
    Color colour;
};
// Applied over the dark list. No item stands in two rows; if one did, the later row would win,
// since textStyleFor doesn't stop at a match.
const OwnColour kTextColors[] = {
    {{15, 80, 120, 123}, Color::from255(0, 47, 41)},
    {{16, 17, 60, 63, 64}, Color::from255(21, 14, 87)},
    {{61, 62}, Color::from255(73, 51, 36)},
    {{81, 82}, Color::from255(69, 11, 103)},
};

constexpr std::initializer_list<int> kLlevanSombraTable = {
    1,  2,  3,  8,  13, 14,  15,  16,  17,  23,  24,  26,  27,  28,  29,  30,  31,  32,  37,  38,
    39, 42, 44, 46, 50, 51,  54,  56,  58,  66,  68,  72,  73,  74,  76,  78,  82,  83,  85,  87,
    88, 89, 90, 93, 96, 106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117, 119, 120, 125, 129};

// A subset of kLlevanSombraTable: these take the light shadow in place of the dark one. A number
// listed here alone would get no shadow, because textStyleFor consults this list only for items
// found in the other. Each item here has dark text or a colour of its own.
constexpr std::initializer_list<int> kLlevanSombraLight = {2,  8,  13, 14, 15, 16,  17,  23,  24, 30,
                                                           37, 39, 44, 54, 82, 106, 114, 120, 125};

// The light linear gradients, where white text alone stands at 1.4:1 to 2.8:1 against the colours behind
// it: their text takes the pictures' dark shadow, so a quote on them can be read.
constexpr std::initializer_list<int> kShadowedGradients = {146, 147, 148, 149, 152};

}  // namespace

// The range check comes first because the table lookup below relies on it. Pictures return early
// with the default kind and leave the gradient colours unused.
std::optional<BackgroundItem> backgroundItem(int n) {
    if (n < 1 || n > kBackgroundItems) return std::nullopt;
    BackgroundItem item;
    if (n <= cantImg) {
        item.picture = "assets/img" + std::to_string(n) + ".jpg";
        return item;
    }
    // Item 140 gives 140 - 134 - 1 = 5, the sixth row, whose centre 1 means the middle of the
    // square. Item 146 gives row 11, whose centre 0 makes it linear.
    const Gradient& g = kTableColors[n - cantImg - 1];
    item.kind = g.centre ? BackgroundKind::Radial : BackgroundKind::Linear;
    item.first = g.first;
    item.second = g.second;
    // The test keeps a linear gradient from reading index -1; its centre stays at the default.
    if (g.centre) item.centre = kTableGrad[g.centre - 1];
    return item;
}

// Builds the style in layers, and the order matters: the dark list first, then the items' own
// colours, then the shadows. Item 16 first gets alphas 0.87 and 0.54; its own colour then raises
// the quote to 1 and leaves the author at 0.54, and it ends with a light shadow. A number in no
// list, even one out of range, keeps the TextStyle defaults.
TextStyle textStyleFor(int n) {
    TextStyle style;
    if (contains(kTextColorDarkIndex, n)) {
        style.colour = Color(0.01);
        style.quoteAlpha = 0.87;
        style.authorAlpha = 0.54;
    }
    for (const OwnColour& own : kTextColors) {
        if (contains(own.items, n)) {
            style.colour = own.colour;
            // Only the quote's alpha is reset. The author line keeps 0.54 if the item is also in
            // the dark list, as 80 is, and 0.7 if not, as with 61.
            style.quoteAlpha = 1;
        }
    }
    if (contains(kLlevanSombraTable, n)) {
        style.shadow = true;
        style.shadowColour = contains(kLlevanSombraLight, n) ? Color(1) : Color(0, 0.65);
    }
    if (contains(kShadowedGradients, n)) {
        style.shadow = true;
        style.shadowColour = Color(0, 0.65);
        style.authorShadow = true;  // the white author line stands no better than the quote there
    }
    return style;
}

// The array is static, so the reference and the views in it stay valid for the whole run.
// kFontCount must follow the list: a larger count would leave empty names at the end.
const std::array<std::string_view, kFontCount>& fontsTable() {
    static constexpr std::array<std::string_view, kFontCount> kFonts{"Sansita-Italic.ttf",
                                                                     "MuseoSansRounded-900.otf",
                                                                     "spartanmb.otf",
                                                                     "hoeflertext_bold.ttf",
                                                                     "MontserratLight.ttf",
                                                                     "CaveatBrush-Regular.ttf",
                                                                     "impactlabelreversed.ttf",
                                                                     "galatasans.ttf",
                                                                     "AlexBrush-Regular.ttf",
                                                                     "Chewy.ttf",
                                                                     "Eager Naturalist.ttf",
                                                                     "GloriaHallelujah.ttf",
                                                                     "Pacifico",
                                                                     "specialelite_regular.ttf",
                                                                     "GochiHand-Regular.ttf",
                                                                     "proximanova-extrabold.otf",
                                                                     "CinzelDecorative-Regular.ttf",
                                                                     "HomemadeApple-Regular.ttf"};
    return kFonts;
}

// Compares the whole file name, extension included, so renaming either font in fontsTable means
// changing it here too. For other fonts the caller's own view comes back and lives no longer than
// the text behind it.
std::string_view authorFontFor(std::string_view quoteFont) {
    return quoteFont == "MontserratLight.ttf" || quoteFont == "Sansita-Italic.ttf" ? "Roboto-Italic.ttf"
                                                                                   : quoteFont;
}

}  // namespace brioluz
