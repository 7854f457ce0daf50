/*
 * Tests the theme picker in two ways: the layout function is checked against worked numbers, and a
 * live picker is driven by touches, the back key and time that the tests move forward. The fixture
 * lays a touch-counting rectangle on the layer before the picker's group, and records the chosen
 * indices and the moment of closing. Tests that need the picker in place first let its slide-in
 * run to the end.
 */
#include "widgets/ThemePicker.h"

#include <gtest/gtest.h>

#include "tests/support/ScreenFixture.h"

namespace brioluz {
namespace {

// Seven swatches of 53 with gaps of 15.9 need 7 x 53 + 6 x 15.9 = 466.4, and 48 of padding makes
// 514.4, which fits in 768 but not in 473. Five need 328.6, or 376.6 with the padding. Swatch
// positions are centres, hence the 26.5 in the edge checks.
TEST(ThemePanelLayout, OneRowWhenItFitsElseRowsOfFiveAndTwo) {
    const ThemePanelLayout wide = themePanelLayout(768, 768, 1024);
    EXPECT_EQ(wide.perRow, 7);
    EXPECT_DOUBLE_EQ(wide.panel.width, 466.4 + 48);
    EXPECT_DOUBLE_EQ(wide.panel.height, 159);
    EXPECT_DOUBLE_EQ(wide.panel.centerX(), 384);
    for (const auto& s : wide.swatches)
        EXPECT_DOUBLE_EQ(s.y, 768);
    EXPECT_DOUBLE_EQ(wide.swatches[1].x - wide.swatches[0].x, 53 + 15.9);
    EXPECT_DOUBLE_EQ(wide.panel.yMax(), 768 + 26.5 + 20);
    EXPECT_DOUBLE_EQ(wide.hiddenX, 768 + 514.4 + 16);

    const ThemePanelLayout narrow = themePanelLayout(473, 768, 1024);
    EXPECT_EQ(narrow.perRow, 5);
    EXPECT_DOUBLE_EQ(narrow.panel.width, 376.6);
    EXPECT_DOUBLE_EQ(narrow.panel.height, 212);
    EXPECT_DOUBLE_EQ(narrow.swatches[0].x - 26.5, 384 - 328.6 / 2);
    // The second row's two swatches sit under the first two.
    EXPECT_DOUBLE_EQ(narrow.swatches[5].x, narrow.swatches[0].x);
    EXPECT_DOUBLE_EQ(narrow.swatches[6].x, narrow.swatches[1].x);
    EXPECT_DOUBLE_EQ(narrow.swatches[5].y, 768 + 68.9);
    EXPECT_DOUBLE_EQ(narrow.panel.yMax(), 768 + 68.9 + 26.5 + 20);
    EXPECT_DOUBLE_EQ(narrow.dividerRight, narrow.swatches[4].x + 26.5);
    EXPECT_DOUBLE_EQ(narrow.closeCentre.x, narrow.panel.xMax() - 32);
    EXPECT_DOUBLE_EQ(narrow.closeCentre.y, narrow.panel.y + 32);
}

class ThemePickerTest : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        below = engine::newRect(&layer(), 384, 512, 768, 1024);
        below->onTouch = [this](const engine::TouchEvent&) {
            ++touchesBelow;
            return true;
        };
        group = engine::newGroup(&layer());
        picker = createThemeObjects(
            *ctx, group, ctx->c, [this](int i) { chosen.push_back(i); }, [this] { closedAt = rt().now(); });
    }
    engine::Point swatch(int i) { return centreOf(*group->findByName("tema" + std::to_string(i))); }
    void slideIn() {
        picker->slideIn();
        host->advance(520);
    }

    std::shared_ptr<engine::RectShape> below;
    engine::GroupPtr group;
    std::shared_ptr<ThemePicker> picker;
    std::vector<int> chosen;
    // Negative until the close callback runs, which lets a test check that closing has not
    // happened yet.
    double closedAt = -1;
    int touchesBelow = 0;
};

TEST_F(ThemePickerTest, SwatchesChooseAtOnceAndAStrayedFingerChoosesNothing) {
    EXPECT_GT(group->x(), 768);
    // The default phone shows about 473 units across: rows of five and two.
    EXPECT_EQ(picker->layout().panel.height, 212);
    slideIn();
    EXPECT_EQ(group->x(), 0);
    tap(swatch(4));
    EXPECT_EQ(chosen, (std::vector<int>{4}));
    // The finger goes down on swatch 6 but is 60 units higher when it lifts, so the list must
    // still hold only the earlier 4.
    const engine::Point p = swatch(6);
    host->press(p);
    host->move({p.x, p.y - 30});
    host->move({p.x, p.y - 60});
    host->release({p.x, p.y - 60});
    EXPECT_EQ(chosen, (std::vector<int>{4}));
    // Between the swatches the panel takes the touch.
    tap({(swatch(1).x + swatch(2).x) / 2, swatch(1).y});
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(chosen.size(), 1u);
}

// The overlay entry must be absent 300 ms into the slide and present at 520 ms.
TEST_F(ThemePickerTest, TheBackKeyClosesItOnlyOnceItIsIn) {
    picker->slideIn();
    host->advance(300);
    EXPECT_TRUE(ctx->overlays.empty());
    host->advance(220);
    ASSERT_FALSE(ctx->overlays.empty());
    const double start = rt().now();
    ctx->overlays.backKey();
    EXPECT_TRUE(ctx->overlays.empty());
    host->advance(320);
    // Straight out, without a ripple first.
    EXPECT_GE(closedAt, start + 300);
    EXPECT_LE(closedAt, start + 320);
    EXPECT_DOUBLE_EQ(group->x(), picker->layout().hiddenX);
}

TEST_F(ThemePickerTest, TheCloseButtonRipplesThenSlidesOut) {
    slideIn();
    const double start = rt().now();
    tap(centreOf(*group->findByName("closeTheme")), 20);
    EXPECT_TRUE(ctx->overlays.empty());
    // The ripple delays the slide, so the picker is still open here and closes no sooner than 600
    // ms after the tap began, against 300 ms for the back key.
    host->advance(450);
    EXPECT_LT(closedAt, 0);
    host->advance(200);
    EXPECT_GE(closedAt, start + 600);
    EXPECT_DOUBLE_EQ(group->x(), picker->layout().hiddenX);
}

TEST_F(ThemePickerTest, ClosedWhileSlidingInItLeavesNothingForTheBackKey) {
    picker->slideIn();
    host->advance(250);
    tap(centreOf(*group->findByName("closeTheme")), 20);
    // Long enough for the interrupted slide-in to have ended too, so an overlay entry added late
    // would show up below.
    host->advance(900);
    EXPECT_GE(closedAt, 0);
    EXPECT_TRUE(ctx->overlays.empty());
    EXPECT_DOUBLE_EQ(group->x(), picker->layout().hiddenX);
}

}  // namespace
}  // namespace brioluz
