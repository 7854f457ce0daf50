/*
 * Pins how quote text is styled over each background and how the backgrounds are numbered. Fixed
 * tables check chosen items, while the contrast test recomputes the gradient colours behind the
 * text and demands a shadow where white would be hard to read. Both reach the styles through
 * textStyleFor, and the contrast test takes its gradient colours from backgroundItem. The last
 * test covers the font list and the font chosen for the author's name.
 */
#include "content/BackgroundStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace brioluz {
namespace {

using engine::Color;

TEST(BackgroundStyles, TextColourAndShadowPerItem) {
    struct Case {
        int item;
        Color colour;
        double quoteAlpha, authorAlpha;
        Color shadow;
    };
    // A single number is a grey level, 1 being white, and a second one is the alpha. The alpha of
    // 0 in `none` is what makes the loop expect the shadow flag to be off.
    const Color none{0, 0, 0, 0}, white{1}, black65{0, 0.65};
    for (const Case& c : std::vector<Case>{
             {82, Color::from255(69, 11, 103), 1, 0.7, white},
             {4, Color(1), 1, 0.7, none},
             {1, Color(1), 1, 0.7, black65},
             {2, Color(0.01), 0.87, 0.54, white},
             {7, Color(0.01), 0.87, 0.54, none},
             {15, Color::from255(0, 47, 41), 1, 0.7, white},
             {16, Color::from255(21, 14, 87), 1, 0.54, white},
             {61, Color::from255(73, 51, 36), 1, 0.7, none},
             {134, Color(0.01), 0.87, 0.54, none},
             {135, Color(1), 1, 0.7, none},
             {140, Color(1), 1, 0.7, none},
             {152, Color(1), 1, 0.7, black65},
             {150, Color(1), 1, 0.7, none},
         }) {
        const TextStyle s = textStyleFor(c.item);
        EXPECT_EQ(s.colour, c.colour) << c.item;
        EXPECT_DOUBLE_EQ(s.quoteAlpha, c.quoteAlpha) << c.item;
        EXPECT_DOUBLE_EQ(s.authorAlpha, c.authorAlpha) << c.item;
        EXPECT_EQ(s.shadowColour, c.shadow) << c.item;
        EXPECT_EQ(s.shadow, c.shadow.a > 0) << c.item;
    }
}

// Relative luminance as WCAG defines it, for channels between 0 and 1. Each channel is made linear
// before weighting, so black gives 0 and white gives 1.
double luminance(const Color& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// White text without a shadow must stand at 3:1 or better against every gradient colour around the middle
// of the square, where the text lies; below that it takes the dark shadow.
TEST(BackgroundStyles, WhiteTextOnALightGradientHasADarkShadow) {
    for (int n = cantImg + 1; n <= kBackgroundItems; ++n) {
        const BackgroundItem b = *backgroundItem(n);
        const TextStyle s = textStyleFor(n);
        if (b.kind != BackgroundKind::Linear || s.colour != Color(1)) continue;
        // 21 is the highest contrast possible, 1.05 / 0.05 for white on black, so it is a neutral
        // start for the minimum.
        double lowest = 21;
        // Takes five samples, t = 0.3 to 0.7. The 1e-9 keeps the last one even if the repeated
        // additions of 0.1 end slightly above 0.7.
        for (double t = 0.3; t <= 0.7 + 1e-9; t += 0.1) {
            const Color c{b.first.r + (b.second.r - b.first.r) * t, b.first.g + (b.second.g - b.first.g) * t,
                          b.first.b + (b.second.b - b.first.b) * t};
            // White has luminance 1, hence 1 + 0.05 on top. A background luminance of 0.30 gives
            // 1.05 / 0.35 = 3, so anything lighter falls under the limit.
            lowest = std::min(lowest, 1.05 / (luminance(c) + 0.05));
        }
        if (lowest < 3) {
            EXPECT_TRUE(s.shadow) << n << " stands at " << lowest << ":1";
            EXPECT_EQ(s.shadowColour, Color(0, 0.65)) << n;
            EXPECT_TRUE(s.authorShadow) << n;
        }
    }
}

TEST(BackgroundStyles, ItemsAreNumberedPicturesThenGradients) {
    EXPECT_FALSE(backgroundItem(0));
    EXPECT_FALSE(backgroundItem(153));
    EXPECT_EQ(backgroundItem(1)->picture, "assets/img1.jpg");
    EXPECT_EQ(backgroundItem(134)->picture, "assets/img134.jpg");
    int radial = 0, linear = 0;
    for (int n = 135; n <= 152; ++n) {
        const BackgroundKind k = backgroundItem(n)->kind;
        // Each comparison adds 0 or 1. The expected 11 and 7 make up all 18 items from 135 to 152,
        // which leaves no room for a third kind.
        radial += k == BackgroundKind::Radial;
        linear += k == BackgroundKind::Linear;
        // No gradient is ever centred near the bottom.
        EXPECT_NE(backgroundItem(n)->centre.y, 0.9) << n;
    }
    EXPECT_EQ(radial, 11);
    EXPECT_EQ(linear, 7);
    EXPECT_EQ(backgroundItem(140)->centre, (engine::Point{0.5, 0.5}));
    EXPECT_EQ(backgroundItem(141)->centre, (engine::Point{0.5, 0.1}));
    EXPECT_EQ(backgroundItem(146)->second, Color(0.9568, 0.2627, 0.2117));
}

TEST(BackgroundStyles, FontsCycleAndTheAuthorFont) {
    EXPECT_EQ(fontsTable().front(), "Sansita-Italic.ttf");
    EXPECT_EQ(fontsTable().back(), "HomemadeApple-Regular.ttf");
    EXPECT_EQ(authorFontFor("MontserratLight.ttf"), "Roboto-Italic.ttf");
    EXPECT_EQ(authorFontFor("Sansita-Italic.ttf"), "Roboto-Italic.ttf");
    // A name outside the two replaced above comes back unchanged, here without a file extension.
    EXPECT_EQ(authorFontFor("Pacifico"), "Pacifico");
}

}  // namespace
}  // namespace brioluz
