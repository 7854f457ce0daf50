#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "screens/viewer/QuoteFit.h"

namespace brioluz {
namespace {

using Measure = std::function<BlockSizes(int size, double room)>;

// Lines of text as tall as their size; the author line half as tall.
Measure linesOf(double quoteLines, bool author = true) {
    return [=](int size, double) { return BlockSizes{quoteLines * size, author ? size / 2.0 : 0}; };
}

TEST(FitQuoteSize, ShrinksByTwoUntilTheBlockTakesNineTenthsOfTheSquare) {
    // 4 lines at 48 with an author: 192 + 33.6 + 24 = 249.6, over 0.9 x 200.
    const int fitted = fitQuoteSize(48, 200, true, linesOf(4));
    EXPECT_EQ(fitted, 34);  // 4 x 34 + 0.7 x 34 + 17 = 176.8
    EXPECT_LE(blockHeight(linesOf(4)(fitted, 0), fitted, true), 180);
    EXPECT_GT(blockHeight(linesOf(4)(fitted + 2, 0), fitted + 2, true), 180);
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
Measure wrapped(int characters) {
    return [=](int size, double) {
        const double perLine = std::max(1.0, std::floor(400 / (size * 0.5)));
        return BlockSizes{std::ceil(characters / perLine) * size * 1.2, size / 2.0};
    };
}

// The same measure with the quote cut short as a long text's is when it alone overflows the room: reported
// only halfway from the room to its height.
Measure cutShort(const Measure& m) {
    return [=](int size, double room) {
        BlockSizes sizes = m(size, room);
        if (sizes.quote > room) sizes.quote = (room + sizes.quote) / 2;
        return sizes;
    };
}

TEST(FitQuoteSize, FindsWhatShrinkingStepByStepFindsWithAFewLayouts) {
    // Shrinking by 2 from the start, as the size was always found.
    auto stepByStep = [](int size, double square, bool author, const Measure& m) {
        while (size - 2 >= kSmallestQuoteSize && 0.9 * square < blockHeight(m(size, 1e9), size, author))
            size -= 2;
        return size;
    };
    struct Case {
        std::string text;
        Measure measure;
        int mostLayouts;
    };
    const std::vector<Case> cases{{"half a line", linesOf(0.5), 9},   {"4 lines", linesOf(4), 9},
                                  {"40 lines", linesOf(40), 9},       {"never fits", linesOf(1000), 9},
                                  {"a short quote", wrapped(40), 9},  {"the longest quote", wrapped(700), 4},
                                  {"an own quote", wrapped(10000), 4}};
    for (const Case& c : cases) {
        for (int start : {6, 7, 8, 9, 24, 48, 49, 120}) {
            for (bool author : {true, false}) {
                for (bool cut : {false, true}) {
                    const Measure measure = cut ? cutShort(c.measure) : c.measure;
                    int layouts = 0;
                    auto counted = [&](int size, double room) {
                        ++layouts;
                        return measure(size, room);
                    };
                    EXPECT_EQ(fitQuoteSize(start, 700, author, counted),
                              stepByStep(start, 700, author, c.measure))
                        << c.text << " from " << start << (cut ? ", cut short" : "");
                    // Cut short, a height guides the search less well: more layouts, each of them short.
                    if (!cut) {
                        EXPECT_LE(layouts, c.mostLayouts) << c.text << " from " << start;
                    }
                }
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
