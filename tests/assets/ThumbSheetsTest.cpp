/*
 * Checks where a picture's thumbnail lies: its sheet index, cell, frame number and pixel corner.
 * The first test pins the cell order, the second the pixel arithmetic, and the third walks items 1
 * to 134 looking for clashes and overruns.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/ThumbSheets.h"

using brioluz::thumbFrame;
using brioluz::thumbSheets;

TEST(ThumbSheets, CellsFollowTheItemsSortedAsText) {
    struct Case {
        int item, sheet, cell;
    };
    // Sheet 0 runs from item 1 to 59 in text order: 1 and 10 to 19 fill cells 0 to 10, so item 2
    // comes at 11. On sheet 2, items 100 to 134 come before 95 to 99.
    for (const Case& c :
         {Case{1, 0, 0}, Case{10, 0, 1}, Case{19, 0, 10}, Case{2, 0, 11}, Case{7, 0, 56}, Case{8, 0, 57},
          Case{9, 0, 58}, Case{59, 0, 54}, Case{6, 0, 55}, Case{60, 1, 0}, Case{94, 1, 34}, Case{100, 2, 0},
          Case{134, 2, 34}, Case{95, 2, 35}, Case{99, 2, 39}}) {
        const auto f = thumbFrame(c.item);
        ASSERT_TRUE(f) << c.item;
        EXPECT_EQ(f->sheet, c.sheet) << c.item;
        EXPECT_EQ(f->cell, c.cell) << c.item;
    }
}

TEST(ThumbSheets, FramesLieOnThePitchFromPixelOne) {
    const auto two = thumbFrame(2);  // cell 11 of 8 columns: column 3, row 1
    ASSERT_TRUE(two);
    EXPECT_EQ(two->x, 1 + 3 * 152);
    EXPECT_EQ(two->y, 1 + 152);
    EXPECT_EQ(two->frame, 2);
    const auto last = thumbFrame(134);  // frame 40 of sheet 3, cell 34 of 7 columns: column 6, row 4
    ASSERT_TRUE(last);
    // Frames count from 1 in numeric order, unlike cells: this sheet starts at item 95, so 134
    // gives 134 - 94 = 40.
    EXPECT_EQ(last->frame, 40);
    EXPECT_EQ(last->x, 1 + 6 * 152);
    EXPECT_EQ(last->y, 1 + 4 * 152);
}

TEST(ThumbSheets, EveryItemHasItsOwnCellInsideItsSheet) {
    std::set<std::pair<int, int>> taken;
    for (int item = 1; item <= 134; ++item) {
        const auto f = thumbFrame(item);
        ASSERT_TRUE(f) << item;
        const auto& sheet = thumbSheets()[f->sheet];
        // insert reports false when an earlier item already took the same sheet and cell.
        EXPECT_TRUE(taken.insert({f->sheet, f->cell}).second) << item;
        EXPECT_LE(f->x + brioluz::kThumbSide, sheet.width) << item;
        EXPECT_LE(f->y + brioluz::kThumbSide, sheet.height) << item;
    }
    for (int outside : {0, -1, 135, 152})
        EXPECT_FALSE(thumbFrame(outside)) << outside;
}
