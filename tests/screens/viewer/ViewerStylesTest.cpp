#include <gtest/gtest.h>

#include "content/BackgroundStyles.h"

namespace brioluz {
namespace {

using engine::Color;

// Walks all 152 items: how many fall in each style, so an item dropped from a list, written twice or
// moved to the wrong list shows in the tallies.
TEST(ViewerStyles, EveryItemHasOneOfTheListedLooks) {
    int dark = 0, ownColour = 0, shadowed = 0, whiteShadow = 0;
    for (int n = 1; n <= kBackgroundItems; ++n) {
        const TextStyle s = textStyleFor(n);
        const bool isDark = s.authorAlpha == 0.54;
        dark += isDark;
        const bool greyOrWhite = s.colour == Color(0.01) || s.colour == Color(1);
        ownColour += !greyOrWhite;
        EXPECT_EQ(s.quoteAlpha, greyOrWhite && isDark ? 0.87 : 1) << n;
        if (s.shadow) {
            ++shadowed;
            whiteShadow += s.shadowColour == Color(1);
            EXPECT_TRUE(s.shadowColour == Color(1) || s.shadowColour == Color(0, 0.65)) << n;
        } else {
            EXPECT_EQ(s.shadowColour.a, 0) << n;
        }
        if (n > cantImg) {
            EXPECT_EQ(s.colour, Color(1)) << n;
            EXPECT_TRUE(!s.shadow || s.shadowColour == Color(0, 0.65)) << n;  // the light linear ones
            EXPECT_NE(backgroundItem(n)->kind, BackgroundKind::Picture) << n;
        } else {
            EXPECT_EQ(backgroundItem(n)->picture, "assets/img" + std::to_string(n) + ".jpg");
        }
    }
    EXPECT_EQ(dark, 38);  // the brown text of 61 and 62 shows its author line at 0.7
    EXPECT_EQ(ownColour, 13);
    EXPECT_EQ(shadowed, 65);
    EXPECT_EQ(whiteShadow, 19);
}

TEST(ViewerStyles, TheAuthorFollowsTheQuoteFontButForTwoFaces) {
    int roboto = 0;
    for (std::string_view font : fontsTable()) {
        const std::string_view author = authorFontFor(font);
        if (author == "Roboto-Italic.ttf") {
            ++roboto;
        } else {
            EXPECT_EQ(author, font);
        }
    }
    EXPECT_EQ(roboto, 2);
    EXPECT_EQ(fontsTable().front(), "Sansita-Italic.ttf");
    EXPECT_EQ(fontsTable().back(), "HomemadeApple-Regular.ttf");
}

}  // namespace
}  // namespace brioluz
