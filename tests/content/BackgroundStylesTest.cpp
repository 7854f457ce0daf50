#include "content/BackgroundStyles.h"

#include <gtest/gtest.h>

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
             {152, Color(1), 1, 0.7, none},
         }) {
        const TextStyle s = textStyleFor(c.item);
        EXPECT_EQ(s.colour, c.colour) << c.item;
        EXPECT_DOUBLE_EQ(s.quoteAlpha, c.quoteAlpha) << c.item;
        EXPECT_DOUBLE_EQ(s.authorAlpha, c.authorAlpha) << c.item;
        EXPECT_EQ(s.shadowColour, c.shadow) << c.item;
        EXPECT_EQ(s.shadow, c.shadow.a > 0) << c.item;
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
    EXPECT_EQ(authorFontFor("Pacifico"), "Pacifico");
}

}  // namespace
}  // namespace brioluz
