#include "screens/viewer/ViewerLayout.h"

#include <gtest/gtest.h>

#include "engine/device/ContentArea.h"
#include "screens/viewer/PicturePicker.h"

namespace brioluz {
namespace {

ViewerScreen screen(double width, double height, double statusBar = 30) {
    ViewerScreen s;
    s.width = width;
    s.height = height;
    s.statusBar = statusBar;
    return s;
}

double x(const ViewerLayout& l, std::string_view name) {
    return l.find(name)->x;
}
double y(const ViewerLayout& l, std::string_view name) {
    return l.find(name)->y;
}

TEST(ViewerLayout, APhoneHasTwoRowsBelowAWholeWidthSquare) {
    const ViewerLayout l = viewerLayout(screen(480, 1024));
    EXPECT_DOUBLE_EQ(l.usable, 1024 - 30 - 85);
    EXPECT_DOUBLE_EQ(l.side, 480);
    EXPECT_DOUBLE_EQ(l.free, (909 - 480) / 2.0);
    EXPECT_DOUBLE_EQ(l.centre.y, 115 + 909 / 2.0);
    ASSERT_TRUE(l.twoRows);
    const double bottom = l.centre.y + 240;
    EXPECT_DOUBLE_EQ(y(l, "save"), bottom + l.free / 4);
    EXPECT_DOUBLE_EQ(y(l, "shuffle"), bottom + 3 * l.free / 4);
    // Each row is centred on the screen, buttons B + g apart.
    EXPECT_NEAR(x(l, "save") + x(l, "edit"), 480, 1e-9);
    EXPECT_NEAR(x(l, "picture") - x(l, "save"), 82.2, 1e-9);
    EXPECT_DOUBLE_EQ(x(l, "copy"), 240);
    // The top row sits half the free band above the square, share 84 from the right edge.
    EXPECT_DOUBLE_EQ(y(l, "like"), l.centre.y - 240 - l.free / 2);
    EXPECT_DOUBLE_EQ(x(l, "share"), 396);
    EXPECT_NEAR(x(l, "like"), 396 - 2 * 82.2, 1e-9);
    EXPECT_NEAR(l.counterRoom(), 396 - 2 * 82.2 - 30 - 5 - 24, 1e-9);
}

TEST(ViewerLayout, OneRowKeepsOrShrinksTheButtonsToFit) {
    struct Case {
        double width, height;
        double button, gap;
    };
    for (const Case& c : std::vector<Case>{
             {640, 1024, 60, 60 * 0.37},     // a tablet: the band is too low for two rows
             {560, 800, 60, 60 * 0.37 - 2},  // the gap gives way first
             {400, 700, 50, 5},              // then the buttons shrink by 2 with a gap of 5
         }) {
        const ViewerLayout l = viewerLayout(screen(c.width, c.height));
        EXPECT_FALSE(l.twoRows) << c.width;
        EXPECT_DOUBLE_EQ(l.button, c.button) << c.width;
        EXPECT_NEAR(l.gap, c.gap, 1e-9) << c.width;
        EXPECT_LE(7 * l.button + 6 * l.gap, c.width - 8) << c.width;
        EXPECT_DOUBLE_EQ(y(l, "save"), l.centre.y + c.width / 2 + l.free / 2) << c.width;
        EXPECT_NEAR(x(l, "save") + x(l, "shuffle"), c.width, 1e-9) << c.width;
    }
}

TEST(ViewerLayout, TheStatusBandCountsOnlyWhenTheBarIncludesIt) {
    ViewerScreen s = screen(480, 1024);
    s.barIncludesStatusBar = false;
    s.bottomInset = 34;
    const ViewerLayout l = viewerLayout(s);
    EXPECT_DOUBLE_EQ(l.usable, 1024 - 85 - 34);
    EXPECT_DOUBLE_EQ(l.barBottom, 85);
}

TEST(TileGrid, ColumnsAndGapsComeFromTheSafeWidth) {
    const TileGrid phone = tileGrid(472);
    EXPECT_EQ(phone.columns, 3);
    EXPECT_DOUBLE_EQ(phone.gapX, (472 - 450) / 4.0);
    EXPECT_EQ(phone.centre(1), (engine::Point{75 + 5.5, 75 + 16}));
    EXPECT_EQ(phone.centre(5), (engine::Point{75 + 5.5 + 155.5, 75 + 16 + 166}));
    // 152 tiles in 51 rows: the last bottom, then a row gap and the page arrow, or the inset and 20 when
    // that is more.
    EXPECT_DOUBLE_EQ(phone.contentHeight(152, 34, 100), 16 + 50 * 166 + 150 + 16 + 100);
    EXPECT_DOUBLE_EQ(phone.contentHeight(152, 120, 100), 16 + 50 * 166 + 150 + 120 + 20);
    EXPECT_EQ(tileGrid(100).columns, 1);
}

TEST(TileGrid, ScrolledToTheEndNoTileLiesUnderThePageDownArrow) {
    for (const engine::DeviceProfile& device : engine::deviceProfiles()) {
        SCOPED_TRACE(device.name);
        const engine::ContentArea area = engine::ContentArea::forDevice(device);
        const double safeWidth = area.visibleWidth - area.safeArea.left - area.safeArea.right;
        const TileGrid grid = tileGrid(safeWidth);
        const double end = grid.contentHeight(152, area.safeArea.bottom, kPageArrowSide);
        // In the list's coordinates at its end: the arrow is centred on the screen, on the list's bottom.
        const double arrowX = area.visibleWidth / 2 - area.safeArea.left;
        const engine::Rect arrow{arrowX - kPageArrowSide / 2, end - kPageArrowSide, kPageArrowSide,
                                 kPageArrowSide};
        for (int item = 1; item <= 152; ++item) {
            const engine::Point c = grid.centre(item);
            const engine::Rect tile{c.x - 75, c.y - 75, 150, 150};
            EXPECT_TRUE(tile.intersected(arrow).empty()) << "tile " << item;
        }
    }
}

}  // namespace
}  // namespace brioluz
