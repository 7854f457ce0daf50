/*
 * Checks how a scroll thumb and a list follow each other, first as plain geometry, then with a
 * live thumb. The fixture's list is just the number `offset`: the thumb reads it through
 * contentOffset and writes it through scrollTo, so a test plays the list by setting `offset` and
 * sending list events, and plays the finger through the host. Offsets run from 0 at the top down
 * to negative values, while the thumb's y grows.
 */
#include "widgets/FastScrollThumb.h"

#include <gtest/gtest.h>

#include "tests/support/ScreenFixture.h"

namespace brioluz {
namespace {

TEST(ThumbGeometry, PositionAndOffsetMirrorEachOther) {
    // A 3200-high list seen through 800: the 168-high thumb travels 632 for 2400 of scrolling.
    const ThumbGeometry g{.myY = 184, .myHeight = 168, .scrollH = 3200, .scrollH2 = 800};
    struct Case {
        double p, y;
    };
    // Half the scrolling gives half the travel: -1200 of -2400 puts the thumb at 184 + 316 = 500,
    // and 500 leads back to -1200.
    for (const Case& c : {Case{0, 184}, Case{-2400, 816}, Case{-1200, 500}}) {
        EXPECT_DOUBLE_EQ(g.positionFor(c.p), c.y) << c.p;
        EXPECT_DOUBLE_EQ(g.offsetFor(c.y), c.p) << c.y;
    }
    EXPECT_DOUBLE_EQ(g.bottom(), 816);
    EXPECT_TRUE(g.inRange(0));
    EXPECT_TRUE(g.inRange(-2400));
    // Both ends belong to the range; one unit past either is outside.
    EXPECT_FALSE(g.inRange(1));
    EXPECT_FALSE(g.inRange(-2401));
}

TEST(ThumbGeometry, ContentNoTallerThanTheListNeverMovesIt) {
    // The scrolling range is 0 in the first case and -300 in the second, so neither can be used as
    // a divisor or a scale.
    for (double scrollH : {800.0, 500.0}) {
        const ThumbGeometry g{.myY = 184, .myHeight = 168, .scrollH = scrollH, .scrollH2 = 800};
        EXPECT_FALSE(g.movable());
        EXPECT_EQ(g.positionFor(0), 184);
        EXPECT_EQ(g.positionFor(-50), 184);
        EXPECT_EQ(g.offsetFor(600), 0);
    }
}

class ThumbTest : public testing::ScreenTest {
  protected:
    void build(double scrollH) {
        ThumbList list;
        list.contentOffset = [this] { return offset; };
        list.scrollTo = [this](double p) { offset = p; };
        thumb = std::make_unique<FastScrollThumb>(rt(), layer(), 100, list);
        // The list height is fixed at 800; only the content height varies, and 3200 gives the 632
        // of travel and 2400 of scrolling used above.
        thumb->setScrollHeights(scrollH, 800);
    }
    engine::Node& node() { return *thumb->node(); }
    // Reads the thumb's current y, so tests take the point before dragging and measure moves from
    // it.
    engine::Point grip() { return {stage().originX() + stage().visibleWidth() - 30, node().y()}; }

    // The thumb goes before the phone it was built on.
    void TearDown() override {
        // Left to the fixture's destructor, the thumb would go only after the base TearDown had
        // destroyed the host and its runtime.
        thumb.reset();
        testing::ScreenTest::TearDown();
    }

    double offset = 0;
    std::unique_ptr<FastScrollThumb> thumb;
};

TEST_F(ThumbTest, TransparentItTakesNoTouchesShowingItDragsTheList) {
    build(3200);
    EXPECT_EQ(node().alpha(), 0);
    EXPECT_EQ(node().y(), 184);
    const engine::Point at = grip();
    // press() reports whether something took the touch; at alpha 0 nothing does.
    EXPECT_FALSE(host->press(at));
    host->release(at);

    thumb->onListEvent(ListPhase::Began);
    host->advance(300);
    EXPECT_EQ(node().alpha(), 1);
    EXPECT_TRUE(host->press(at));
    host->move({at.x, at.y + 316});
    EXPECT_DOUBLE_EQ(node().y(), 500);
    // The move of 316 is half the 632 of travel, hence half the 2400 of scrolling.
    EXPECT_DOUBLE_EQ(offset, -1200);
    // Past the end of its travel the thumb stays at the bottom, the list at its end.
    host->move({at.x, at.y + 2000});
    EXPECT_DOUBLE_EQ(node().y(), 816);
    EXPECT_DOUBLE_EQ(offset, -2400);
    host->release({at.x, at.y + 2000});
    // After release the thumb stays opaque for a full second and has faded out by 1310 ms.
    host->advance(1000);
    EXPECT_EQ(node().alpha(), 1);
    host->advance(310);
    EXPECT_EQ(node().alpha(), 0);
}

TEST_F(ThumbTest, FollowsAFlingUntilTheListComesToRest) {
    build(3200);
    thumb->onListEvent(ListPhase::Began);
    offset = -100;
    thumb->onListEvent(ListPhase::Moved);
    EXPECT_EQ(node().alpha(), 1);
    thumb->onListEvent(ListPhase::Ended);
    for (int i = 0; i < 10; ++i) {
        // No Moved event follows Ended, so the thumb has to read the offset itself as time passes.
        // Ten steps of 120 from -100 end at -1300, about y 526.3.
        offset -= 120;
        host->advance(20);
    }
    EXPECT_DOUBLE_EQ(node().y(), ThumbGeometry({184, 168, 3200, 800}).positionFor(-1300));
    host->advance(40);  // the list stands still: tracking stops
    offset = -2000;
    host->advance(100);
    // Still the place for -1300: the jump to -2000 came after tracking stopped and is not
    // followed.
    EXPECT_DOUBLE_EQ(node().y(), ThumbGeometry({184, 168, 3200, 800}).positionFor(-1300));
}

TEST_F(ThumbTest, PullingPastEitherEndPinsItThere) {
    build(3200);
    thumb->onListEvent(ListPhase::Began);
    offset = 40;
    thumb->onListEvent(ListPhase::Moved);
    EXPECT_EQ(node().y(), 184);
    offset = -2500;
    thumb->onListEvent(ListPhase::Moved);
    EXPECT_EQ(node().y(), 816);
    thumb->onLimitReached(LimitDirection::Down);
    // The offset is still -2500, so it is the direction that decides: Down means the top end, Up
    // the bottom.
    EXPECT_EQ(node().y(), 184);
    thumb->onLimitReached(LimitDirection::Up);
    EXPECT_EQ(node().y(), 816);
}

TEST_F(ThumbTest, OnAShortListItShowsButNeverMoves) {
    // 600 of content in an 800-high list leaves nothing to scroll.
    build(600);
    thumb->onListEvent(ListPhase::Began);
    host->advance(300);
    const engine::Point at = grip();
    host->press(at);
    host->move({at.x, at.y + 300});
    host->release({at.x, at.y + 300});
    EXPECT_EQ(node().y(), 184);
    EXPECT_EQ(offset, 0);
    offset = -10;
    thumb->onListEvent(ListPhase::Moved);
    EXPECT_EQ(node().y(), 184);
}

TEST_F(ThumbTest, FlashShowsItAtTheTopThenFades) {
    build(3200);
    offset = -1200;
    thumb->onListEvent(ListPhase::Moved);
    thumb->flash();
    // The offset of -1200 would place the thumb at 500, so 184 comes from flash() itself, which
    // also shows it at once, without a fade in.
    EXPECT_EQ(node().y(), 184);
    EXPECT_EQ(node().alpha(), 1);
    host->advance(1400);
    EXPECT_EQ(node().alpha(), 0);
}

}  // namespace
}  // namespace brioluz
