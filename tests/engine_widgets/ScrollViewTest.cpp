#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetHost.h"
#include "engine/display/Display.h"
#include "engine/widgets/ScrollView.h"

using namespace engine;
using engine::testing::WidgetHost;

namespace {

// A 600-high list of 20 rows of 100 at the top of the content area: offsets run from 0 to -1400.
struct List {
    WidgetHost phone;
    ScrollViewPtr view;
    std::vector<std::string> events;

    explicit List(bool bounce) {
        view = ScrollView::create(phone.runtime(), {.frame = {0, 100, 768, 600}, .bounce = bounce});
        phone.stage().scenes().insert(view);
        for (int i = 0; i < 20; ++i) {
            auto row = newRect(&view->content(), 384, 50 + 100 * i, 768, 100);
            row->setFillColor(Color(i % 2 ? 0.2 : 0.8));
        }
        view->listener = [this](const ScrollEvent& e) {
            static const char* names[] = {"began", "moved", "ended", "limit"};
            std::string name = names[static_cast<int>(e.phase)];
            if (e.phase == ScrollPhase::LimitReached) name += " " + e.direction;
            if (events.empty() || events.back() != name) events.push_back(name);
        };
    }

    // Frames until the content rests, with the offset of each.
    std::vector<double> settle() {
        std::vector<double> offsets;
        for (int i = 0; i < 600 && view->moving(); ++i) {
            phone.host.advance(1000.0 / 60.0);
            offsets.push_back(view->contentOffset());
        }
        return offsets;
    }
};

}  // namespace

TEST(ScrollView, FlingSlidesOnSlowingDownAndStopsInsideTheRange) {
    List list(false);
    list.phone.drag({300, 600}, {300, 450});
    double released = list.view->contentOffset();
    EXPECT_DOUBLE_EQ(released, -150);
    std::vector<double> offsets = list.settle();
    ASSERT_GT(offsets.size(), 10u);
    EXPECT_FALSE(list.view->moving());
    // It goes on upwards, by less every frame.
    double previous = released, lastStep = 1e9;
    for (double o : offsets) {
        double step = previous - o;
        EXPECT_GE(step, 0);
        EXPECT_LE(step, lastStep + 1e-9);
        previous = o, lastStep = step;
    }
    EXPECT_LT(offsets.back(), released - 200);
    EXPECT_GT(offsets.back(), -1400);
    EXPECT_EQ(list.events, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST(ScrollView, LimitNoticesAtBothEndsWithAndWithoutBounce) {
    for (bool bounce : {false, true}) {
        List list(bounce);
        // A long hard fling upwards runs into the end.
        list.phone.drag({300, 650}, {300, 150}, 2);
        list.phone.drag({300, 650}, {300, 150}, 2);
        std::vector<double> offsets = list.settle();
        EXPECT_DOUBLE_EQ(list.view->contentOffset(), -1400) << bounce;
        double farthest = *std::min_element(offsets.begin(), offsets.end());
        if (bounce) {
            EXPECT_LT(farthest, -1400);  // ran past the end and came back
        } else {
            EXPECT_GE(farthest, -1400);
        }
        EXPECT_EQ(list.events.back(), "limit up") << bounce;

        // And back down hard into the top.
        list.events.clear();
        for (int i = 0; i < 4; ++i)
            list.phone.drag({300, 150}, {300, 650}, 2);
        list.settle();
        EXPECT_DOUBLE_EQ(list.view->contentOffset(), 0) << bounce;
        EXPECT_EQ(list.events.back(), "limit down") << bounce;
    }
}

TEST(ScrollView, PulledPastTheTopFollowsLessAndSpringsBack) {
    List bouncy(true);
    bouncy.phone.drag({300, 200}, {300, 400}, 4, false);
    double pulled = bouncy.view->contentOffset();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200);
    bouncy.phone.host.advance(500);  // the finger rests, then lets go: no fling
    bouncy.phone.host.release({300, 400});
    bouncy.settle();
    EXPECT_DOUBLE_EQ(bouncy.view->contentOffset(), 0);
    EXPECT_EQ(bouncy.events.back(), "limit down");

    List stiff(false);
    stiff.phone.drag({300, 200}, {300, 400}, 4, false);
    EXPECT_DOUBLE_EQ(stiff.view->contentOffset(), 0);
}

// A row that holds the touch gives it to the list after 10 units of vertical travel; the list then moves
// with the finger from there on, and the row hears nothing more (no tap either).
TEST(ScrollView, ControlHandsTheTouchOverAfterTenUnits) {
    List list(false);
    list.view->scrollToOffset(-500);
    auto row = list.view->content().child(7);  // rows are children 0 to 19
    std::vector<std::string> rowLog;
    int taps = 0;
    row->onTouch = [&](const TouchEvent& e) {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        rowLog.push_back(names[static_cast<int>(e.phase)]);
        if (e.phase == TouchPhase::Began) list.phone.runtime().touches().setFocus(row.get(), e.id);
        if (e.phase == TouchPhase::Moved && ScrollView::wantsHandOver(e)) return list.view->takeFocus(e);
        return true;
    };
    row->onTap = [&](const TapEvent&) { return ++taps, true; };

    Point at{300, 350};  // on row 7: content y 750 at offset -500
    list.phone.host.press(at);
    list.phone.host.advance(100);
    list.phone.host.move({300, 345});
    list.phone.host.advance(100);
    list.phone.host.move({300, 341});
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -500);
    list.phone.host.advance(100);
    list.phone.host.move({300, 338});  // 12 units from the start
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -500) << "no jump at the hand-over";
    list.phone.host.advance(100);
    list.phone.host.move({300, 300});
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -538);
    list.phone.host.advance(200);
    list.phone.host.release({300, 300});
    EXPECT_EQ(rowLog, (std::vector<std::string>{"began", "moved", "moved", "moved"}));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(list.events, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST(ScrollView, ScrollToGoesAtOnceOrSlidesAndStaysInRange) {
    List list(true);
    list.view->scrollToOffset(-700);
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -700);

    bool done = false;
    list.view->scrollToOffset(-300, 400, [&] { done = true; });
    list.phone.host.advance(200);
    double halfway = list.view->contentOffset();
    EXPECT_LT(halfway, -300);
    EXPECT_GT(halfway, -700);
    EXPECT_FALSE(done);
    list.phone.host.advance(220);
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -300);
    EXPECT_TRUE(done);

    list.view->scrollToEnd();
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -1400);
    list.view->scrollToOffset(-5000);
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -1400);
    list.view->scrollToTop(100);
    list.phone.host.advance(150);
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), 0);

    // A set scroll height wins over the content's own: the range follows it.
    list.view->setScrollHeight(1000);
    list.view->scrollToEnd();
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), -400);
}

// A finger on a row of a flinging list stops the list where it is; on a list at rest the row may act.
TEST(ScrollView, APressOnAControlCatchesAFling) {
    List list(false);
    EXPECT_FALSE(list.view->catchMotion());
    list.phone.drag({300, 600}, {300, 450});
    list.phone.host.advance(100);
    ASSERT_TRUE(list.view->moving());
    double caught = list.view->contentOffset();
    EXPECT_TRUE(list.view->catchMotion());
    list.phone.host.advance(500);
    EXPECT_DOUBLE_EQ(list.view->contentOffset(), caught);
    EXPECT_FALSE(list.view->moving());
}
