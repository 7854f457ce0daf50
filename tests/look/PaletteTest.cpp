/*
 * Checks that choosing a theme number changes both end colours with it, and that themes 1 to 7
 * share their button colours in groups.
 */
#include "look/Palette.h"

#include <gtest/gtest.h>

namespace brioluz {
namespace {

using engine::Color;

TEST(Colors, StartsOnThemeTwoAndDerivesBothEnds) {
    Colors c;
    EXPECT_EQ(c.indice, 2);
    EXPECT_EQ(c.themeLight, Color(0.8, 0, 0.2));
    EXPECT_EQ(c.themeDark, Color(0.149, 0.0078, 0.0313));

    c.setTheme(7);
    EXPECT_EQ(c.themeLight, Color(0.5882));
    EXPECT_EQ(c.themeDark, Color(0.149, 0.196, 0.2196));
    EXPECT_EQ(c.theme().color1, Color(0.9607));

    // After both calls indice must still be 7, the number set above.
    c.setTheme(0);
    c.setTheme(8);
    EXPECT_EQ(c.indice, 7);
}

TEST(Colors, ButtonColoursAreSharedInThreeGroups) {
    const auto& t = themes();
    // Themes count from 1 but the list from 0, so same(1, 5) compares t[0] with t[4].
    auto same = [&](int a, int b) {
        return t[a - 1].botonesTop == t[b - 1].botonesTop && t[a - 1].botonesBottom == t[b - 1].botonesBottom;
    };
    EXPECT_TRUE(same(1, 5));
    for (int i : {3, 4, 6})
        EXPECT_TRUE(same(2, i)) << i;
    EXPECT_FALSE(same(1, 2));
    EXPECT_FALSE(same(7, 1));
    EXPECT_FALSE(same(7, 2));
}

}  // namespace
}  // namespace brioluz
