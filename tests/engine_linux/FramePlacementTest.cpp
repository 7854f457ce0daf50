#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/linux/FramePlacement.h"

using namespace engine;

// A frame of 720 x 1440 (made at start at the window's size) in the windows a phone can give it later.
TEST(FramePlacement, TheFrameKeepsItsShapeWhateverTheWindowBecomes) {
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        int shownRows, x, y, width, height;
    };
    for (const auto& c : std::vector<Case>{
             {"the window it was made for", 720, 1440, 1440, 0, 0, 720, 1440},
             {"a keyboard takes 560 rows: the bottom is under it", 720, 880, 880, 0, 0, 720, 880},
             {"a keyboard takes exactly half", 720, 720, 720, 0, 0, 720, 720},
             {"more than half gone: the whole frame, smaller, centred", 720, 700, 1440, 185, 0, 350, 700},
             {"turned to landscape: the whole frame, centred", 1440, 720, 1440, 540, 0, 360, 720},
             {"a taller window: full width from the top", 720, 1600, 1440, 0, 0, 720, 1440},
             {"the compositor's scale doubled", 1440, 2880, 1440, 0, 0, 1440, 2880},
             {"doubled, and a keyboard", 1440, 1800, 900, 0, 0, 1440, 1800},
         }) {
        SCOPED_TRACE(c.what);
        FramePlacement p = placeFrame(720, 1440, c.windowWidth, c.windowHeight);
        EXPECT_EQ(p.shownRows, c.shownRows);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        // never stretched: the same scale across and down
        EXPECT_NEAR(static_cast<double>(p.width) / 720, static_cast<double>(p.height) / p.shownRows, 0.01);
    }
}

TEST(FramePlacement, FingersLandWhereTheFrameIsShown) {
    // Keyboard up: a finger 100 pixels down the window is 100 rows down the frame.
    FramePlacement up = placeFrame(720, 1440, 720, 880);
    EXPECT_DOUBLE_EQ(up.frameX(360), 360);
    EXPECT_DOUBLE_EQ(up.frameY(100), 100);
    // Landscape: the frame's left edge is at window x 540, at half size.
    FramePlacement side = placeFrame(720, 1440, 1440, 720);
    EXPECT_DOUBLE_EQ(side.frameX(540), 0);
    EXPECT_DOUBLE_EQ(side.frameX(900), 720);
    EXPECT_DOUBLE_EQ(side.frameY(360), 720);
}

TEST(FramePlacement, AnEmptyWindowOrFrameGivesTheWholeFrameOverTheWholeWindow) {
    for (auto [fw, fh, ww, wh] :
         std::vector<std::array<int, 4>>{{720, 1440, 0, 0}, {0, 0, 720, 1440}, {720, 0, 720, 1440}}) {
        FramePlacement p = placeFrame(fw, fh, ww, wh);
        EXPECT_EQ(p.shownRows, fh);
        EXPECT_EQ(p.width, ww);
        EXPECT_EQ(p.height, wh);
        EXPECT_GT(p.scale, 0);
    }
}
