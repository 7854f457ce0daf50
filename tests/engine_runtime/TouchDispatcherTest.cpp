#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

// Two overlapping squares on a root; each records what it receives and answers as told.
struct TwoSquares {
    GroupPtr root = newGroup();
    std::shared_ptr<RectShape> below = newRect(root.get(), 100, 100, 100, 100);
    std::shared_ptr<RectShape> above = newRect(root.get(), 100, 100, 100, 100);
    TouchDispatcher touches{*root};
    std::vector<std::string> log;

    void record(const std::shared_ptr<RectShape>& node, const std::string& name, bool answer) {
        node->onTouch = [this, name, answer](const TouchEvent& e) {
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + " " + phases[static_cast<int>(e.phase)]);
            return answer;
        };
    }
};

}  // namespace

TEST(Touch, FalseLetsTheTouchGoToTheNodeBelow) {
    TwoSquares s;
    s.record(s.above, "above", false);
    s.record(s.below, "below", true);
    EXPECT_TRUE(s.touches.press({100, 100}, 0, 0));
    EXPECT_EQ(s.log, (std::vector<std::string>{"above began", "below began"}));
}

TEST(Touch, TrueStopsTheTouchAtTheFrontNode) {
    TwoSquares s;
    s.record(s.above, "above", true);
    s.record(s.below, "below", true);
    s.touches.press({100, 100}, 0, 0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"above began"}));
}

TEST(Touch, SwallowingNodeStopsTouchesAndTaps) {
    TwoSquares s;
    s.above->swallowTouches = true;
    s.record(s.below, "below", false);
    int taps = 0;
    s.below->onTap = [&](const TapEvent&) { return ++taps, true; };
    EXPECT_TRUE(s.touches.press({100, 100}, 0, 0));
    EXPECT_TRUE(s.touches.release({100, 100}, 0, 50));
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(taps, 0);
}

// Visibility decides who is hit: hidden and fully transparent nodes let the touch through unless
// hit-testable.
TEST(Touch, InvisibleNodesAreSkippedUnlessHitTestable) {
    struct Case {
        bool visible;
        double alpha;
        bool hitTestable;
        std::string first;
    };
    for (const auto& c : std::vector<Case>{{true, 1, false, "above began"},
                                           {false, 1, false, "below began"},
                                           {true, 0, false, "below began"},
                                           {true, 0, true, "above began"}}) {
        TwoSquares s;
        s.record(s.above, "above", true);
        s.record(s.below, "below", true);
        s.above->setVisible(c.visible);
        s.above->setAlpha(c.alpha);
        s.above->setHitTestable(c.hitTestable);
        s.touches.press({100, 100}, 0, 0);
        ASSERT_EQ(s.log.size(), 1u);
        EXPECT_EQ(s.log[0], c.first) << c.visible << " " << c.alpha << " " << c.hitTestable;
    }
}

TEST(Touch, RotatedAndScaledShapesAreHitWhereTheyAreDrawn) {
    TwoSquares s;
    s.record(s.below, "below", true);
    s.record(s.above, "above", true);
    // A 100 by 100 square turned 45° reaches its corners 70.7 from the centre along the axes, not diagonally.
    s.above->setRotation(45);
    s.touches.press({100 + 65, 100}, 0, 0);
    s.touches.release({100 + 65, 100}, 0, 1);
    s.touches.press({100 + 45, 100 + 45}, 1, 2);  // a corner of the upright square, off the turned one
    EXPECT_EQ(s.log, (std::vector<std::string>{"above began", "above ended", "below began"}));
    s.log.clear();
    s.touches.release({100 + 45, 100 + 45}, 1, 3);
    s.above->setRotation(0);
    s.above->setScale(0.5, 0.5);  // 50 by 50 now
    s.touches.press({100 + 35, 100}, 2, 4);
    EXPECT_EQ(s.log, (std::vector<std::string>{"below ended", "below began"}));
}

TEST(Touch, FocusHoldsATouchThatLeavesTheNode) {
    TwoSquares s;
    s.record(s.below, "below", true);
    s.above->onTouch = [&](const TouchEvent& e) {
        static const char* phases[] = {"began", "moved", "ended", "cancelled"};
        s.log.push_back(std::string("above ") + phases[static_cast<int>(e.phase)] + " at " +
                        std::to_string(static_cast<int>(e.x)));
        if (e.phase == TouchPhase::Began) s.touches.setFocus(e.target, e.id);
        return true;
    };
    s.touches.press({100, 100}, 7, 0);
    s.touches.move({400, 100}, 7, 10);  // far outside both squares
    s.touches.release({400, 100}, 7, 20);
    // The focus ends with its touch even when the handler forgets to give it up: the next touch with the
    // same finger goes by position again.
    EXPECT_EQ(s.touches.focus(7), nullptr);
    s.touches.press({120, 100}, 7, 30);
    s.touches.release({400, 100}, 7, 40);
    EXPECT_EQ(s.log,
              (std::vector<std::string>{"above began at 100", "above moved at 400", "above ended at 400",
                                        "above began at 120", "above ended at 400"}));
}

// A list takes the touch from a row mid-drag: the row hears nothing more, the list starts where the finger
// is.
TEST(Touch, HandOverGivesTheRestOfTheTouchToAnotherNode) {
    TwoSquares s;
    std::vector<std::string> list;
    s.below->onTouch = [&](const TouchEvent& e) {
        list.push_back(std::to_string(static_cast<int>(e.phase)) + "@" +
                       std::to_string(static_cast<int>(e.y)) + " from " +
                       std::to_string(static_cast<int>(e.yStart)));
        return true;
    };
    int rowEvents = 0;
    s.above->onTouch = [&](const TouchEvent& e) {
        ++rowEvents;
        if (e.phase == TouchPhase::Began) s.touches.setFocus(e.target, e.id);
        if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 10)
            s.touches.handOver(e.id, s.below.get(), e.time);
        return true;
    };
    s.touches.press({100, 100}, 0, 0);
    s.touches.move({100, 115}, 0, 10);
    s.touches.move({100, 130}, 0, 20);
    s.touches.release({100, 130}, 0, 30);
    EXPECT_EQ(rowEvents, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"0@115 from 115", "1@130 from 115", "2@130 from 115"}));
}

TEST(Touch, TapsAndDoubleTaps) {
    TwoSquares s;
    std::vector<int> taps;
    s.above->onTap = [&](const TapEvent& e) { return taps.push_back(e.numTaps), true; };
    s.touches.press({100, 100}, 0, 0);
    s.touches.release({104, 100}, 0, 80);
    s.touches.press({100, 100}, 0, 200);
    s.touches.release({100, 100}, 0, 260);
    s.touches.press({100, 100}, 0, 2000);  // a drag is no tap
    s.touches.move({100, 130}, 0, 2050);
    s.touches.release({100, 100}, 0, 2100);
    EXPECT_EQ(taps, (std::vector<int>{1, 2}));
}

TEST(Touch, NodeRemovedByAHandlerIsNotCalledAgain) {
    TwoSquares s;
    int belowCalls = 0;
    s.below->onTouch = [&](const TouchEvent&) { return ++belowCalls, false; };
    s.above->onTouch = [&](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) s.touches.setFocus(e.target, e.id);
        s.below->removeSelf();
        s.above->removeSelf();
        return false;
    };
    s.touches.press({100, 100}, 0, 0);
    s.touches.move({100, 120}, 0, 10);  // the focused node has left the tree: nothing under the finger
    EXPECT_EQ(belowCalls, 0);
    EXPECT_EQ(s.touches.focus(0), nullptr);
}
