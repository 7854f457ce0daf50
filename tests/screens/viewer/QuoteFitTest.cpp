#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "screens/viewer/QuoteFit.h"

namespace brioluz {
namespace {

// Lines of text as tall as their size; the author line half as tall.
std::function<BlockSizes(int)> linesOf(double quoteLines, bool author = true) {
    return [=](int size) { return BlockSizes{quoteLines * size, author ? size / 2.0 : 0}; };
}

TEST(FitQuoteSize, ShrinksByTwoUntilTheBlockTakesNineTenthsOfTheSquare) {
    // 4 lines at 48 with an author: 192 + 33.6 + 24 = 249.6, over 0.9 x 200.
    const int fitted = fitQuoteSize(48, 200, true, linesOf(4));
    EXPECT_EQ(fitted, 34);  // 4 x 34 + 0.7 x 34 + 17 = 176.8
    EXPECT_LE(blockHeight(linesOf(4)(fitted), fitted, true), 180);
    EXPECT_GT(blockHeight(linesOf(4)(fitted + 2), fitted + 2, true), 180);
    // Without the author line the quote alone counts.
    EXPECT_EQ(fitQuoteSize(48, 200, false, linesOf(4)), 44);
    // A text that fits keeps its size: the fit never grows it back.
    EXPECT_EQ(fitQuoteSize(20, 200, true, linesOf(4)), 20);
}

TEST(FitQuoteSize, ATextThatFitsNowhereStopsAtTheSmallestSize) {
    EXPECT_EQ(fitQuoteSize(48, 200, true, linesOf(1000)), kSmallestQuoteSize);
    EXPECT_EQ(fitQuoteSize(49, 200, true, linesOf(1000)), 7);
    EXPECT_EQ(fitQuoteSize(3, 200, true, linesOf(1000)), 3);
}

// A text of `characters` wrapped at 400 units: half a size wide a character, lines 1.2 sizes apart.
std::function<BlockSizes(int)> wrapped(int characters) {
    return [=](int size) {
        const double perLine = std::max(1.0, std::floor(400 / (size * 0.5)));
        return BlockSizes{std::ceil(characters / perLine) * size * 1.2, size / 2.0};
    };
}

TEST(FitQuoteSize, FindsWhatShrinkingStepByStepFindsWithAFewLayouts) {
    // Shrinking by 2 from the start, as the size was always found.
    auto stepByStep = [](int size, double square, bool author, const std::function<BlockSizes(int)>& m) {
        while (size - 2 >= kSmallestQuoteSize && 0.9 * square < blockHeight(m(size), size, author))
            size -= 2;
        return size;
    };
    struct Case {
        std::string text;
        std::function<BlockSizes(int)> measure;
        int mostLayouts;
    };
    const std::vector<Case> cases{{"half a line", linesOf(0.5), 9},   {"4 lines", linesOf(4), 9},
                                  {"40 lines", linesOf(40), 9},       {"never fits", linesOf(1000), 9},
                                  {"a short quote", wrapped(40), 9},  {"the longest quote", wrapped(700), 4},
                                  {"an own quote", wrapped(10000), 4}};
    for (const Case& c : cases) {
        for (int start : {6, 7, 8, 9, 24, 48, 49, 120}) {
            for (bool author : {true, false}) {
                int layouts = 0;
                auto counted = [&](int size) {
                    ++layouts;
                    return c.measure(size);
                };
                EXPECT_EQ(fitQuoteSize(start, 700, author, counted),
                          stepByStep(start, 700, author, c.measure))
                    << c.text << " from " << start;
                EXPECT_LE(layouts, c.mostLayouts) << c.text << " from " << start;
            }
        }
    }
}

TEST(BlockHeight, AnAuthorLineWithoutTextTakesNoRoom) {
    EXPECT_DOUBLE_EQ(blockHeight({100, 0}, 40, true), 100);
    EXPECT_DOUBLE_EQ(blockHeight({100, 20}, 40, false), 100);
    EXPECT_DOUBLE_EQ(blockHeight({100, 20}, 40, true), 100 + 28 + 20);
}

TEST(SizeDrag, StartsAfterFiveUnitsThenStepsEveryMove) {
    SizeDrag drag;
    drag.begin(500);
    EXPECT_FALSE(drag.move(504, 24));
    EXPECT_FALSE(drag.move(495, 24));
    EXPECT_EQ(drag.move(506, 24), -1);  // lower on the screen: smaller
    EXPECT_EQ(drag.move(505, 24), 1);
    EXPECT_EQ(drag.move(505, 24), 1);  // no vertical change counts as up
    EXPECT_EQ(drag.move(510, 3.5), -1);
    EXPECT_FALSE(drag.move(520, 3));  // refused at an author size of 3...
    EXPECT_EQ(drag.move(519, 3), 1);  // ...but the finger's place was taken
}

}  // namespace
}  // namespace brioluz
