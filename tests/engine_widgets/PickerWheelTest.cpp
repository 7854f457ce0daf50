#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetHost.h"
#include "engine/widgets/PickerWheel.h"

using namespace engine;
using engine::testing::WidgetHost;

namespace {

std::vector<std::string> numbers(int from, int to, int step = 1) {
    std::vector<std::string> out;
    for (int i = from; i <= to; i += step) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", i);
        out.push_back(b);
    }
    return out;
}

// The reminder time wheel: hours, minutes in fives, AM/PM; rows 60 high, centred at (384, 500).
struct Wheel {
    WidgetHost phone;
    PickerWheelPtr wheel;
    std::vector<std::pair<int, int>> turns;

    Wheel() {
        wheel = PickerWheel::create(phone.runtime(), {.x = 384,
                                                      .y = 500,
                                                      .rowHeight = 60,
                                                      .fontSize = 35,
                                                      .columns = {{numbers(1, 12), 80, TextAlign::Right, 6},
                                                                  {numbers(0, 55, 5), 80, TextAlign::Left, 1},
                                                                  {{"AM", "PM"}, 80, TextAlign::Center, 0}}});
        phone.stage().scenes().insert(wheel);
        wheel->onTurn = [this](const PickerEvent& e) { turns.emplace_back(e.column, e.row); };
    }
    // The x of a column's middle.
    double columnX(int c) const { return 384 - 120 + 40 + 80 * c; }
    // How far a column's rows are turned (0: the first row in the band).
    double offset(int c) const {
        auto frame = std::dynamic_pointer_cast<Group>(wheel->child(3 + c));
        return std::dynamic_pointer_cast<Group>(frame->child(1))->y();
    }
    // Whether a column's rows rest exactly on a row.
    bool snapped(int c) const { return std::fabs(offset(c) + 60 * wheel->selectedRow(c)) < 1e-9; }
};

}  // namespace

TEST(PickerWheel, StartsOnItsRowsAndSelectsFromCode) {
    Wheel w;
    EXPECT_EQ(w.wheel->selection(), (std::vector<int>{6, 1, 0}));
    EXPECT_EQ(w.wheel->label(0, 6), "07");
    EXPECT_EQ(w.wheel->label(1, 1), "05");
    EXPECT_EQ(w.wheel->label(2, 5), "");
    w.wheel->selectRow(1, 40);  // past the last row: the last
    EXPECT_EQ(w.wheel->selectedRow(1), 11);
    w.wheel->selectRow(2, 1, 200);
    EXPECT_EQ(w.wheel->selectedRow(2), 1);
    w.phone.host.advance(250);
    EXPECT_TRUE(w.snapped(2));
    EXPECT_TRUE(w.turns.empty()) << "no event for a turn from code";
}

// A slow drag snaps to the nearest row; a fling spins on past where the finger left it and still comes to
// rest exactly on a row; a tap below the band brings that row in. Each reports its column and row.
TEST(PickerWheel, DragFlingAndTapSnapToARowAndReportIt) {
    Wheel w;
    // Hours: up by 2.4 rows, held still, let go: 07 -> 09.
    w.phone.drag({w.columnX(0), 500}, {w.columnX(0), 356}, 6, false);
    w.phone.host.advance(300);
    w.phone.host.release({w.columnX(0), 356});
    w.phone.host.advance(1000);
    EXPECT_EQ(w.wheel->selectedRow(0), 8);
    EXPECT_TRUE(w.snapped(0));

    // Minutes: a fast flick of one row goes farther.
    w.phone.drag({w.columnX(1), 500}, {w.columnX(1), 380}, 2);
    w.phone.host.advance(1000);
    EXPECT_GT(w.wheel->selectedRow(1), 3);
    EXPECT_TRUE(w.snapped(1));

    // AM/PM: a tap on the row under the band.
    w.phone.host.press({w.columnX(2), 560});
    w.phone.host.release({w.columnX(2), 560});
    w.phone.host.advance(400);
    EXPECT_EQ(w.wheel->selectedRow(2), 1);

    ASSERT_EQ(w.turns.size(), 3u);
    EXPECT_EQ(w.turns[0], std::make_pair(0, 8));
    EXPECT_EQ(w.turns[1], std::make_pair(1, w.wheel->selectedRow(1)));
    EXPECT_EQ(w.turns[2], std::make_pair(2, 1));

    // Pulled past the first hour it comes back to 01; back where it was, nothing is reported.
    w.phone.drag({w.columnX(0), 360}, {w.columnX(0), 900}, 6, false);
    w.phone.host.advance(300);
    w.phone.host.release({w.columnX(0), 900});
    w.phone.host.advance(1000);
    EXPECT_EQ(w.wheel->selectedRow(0), 0);
    EXPECT_TRUE(w.snapped(0));
    w.phone.drag({w.columnX(0), 500}, {w.columnX(0), 480}, 4, false);
    w.phone.host.advance(300);
    w.phone.host.release({w.columnX(0), 480});
    w.phone.host.advance(1000);
    EXPECT_EQ(w.turns.size(), 4u);
}

// A spin caught mid-way rests on the row nearest to where the finger stopped it, and reports that turn.
TEST(PickerWheel, ACaughtSpinStillReportsItsTurn) {
    Wheel w;
    w.phone.drag({w.columnX(0), 500}, {w.columnX(0), 440}, 1);  // a flick upwards: 07 spins on
    w.phone.host.advance(50);
    int target = w.wheel->selectedRow(0);
    ASSERT_GT(target, 6);
    Point at{w.columnX(0), 500};
    w.phone.host.press(at);  // caught: it stops where it is
    int nearest = static_cast<int>(std::lround(-w.offset(0) / 60));
    ASSERT_LT(nearest, target) << "caught before the end of the spin";
    w.phone.host.advance(300);
    w.phone.host.release(at);
    w.phone.host.advance(1000);
    EXPECT_TRUE(w.snapped(0));
    EXPECT_EQ(w.wheel->selectedRow(0), nearest);
    ASSERT_GT(nearest, 6);
    ASSERT_EQ(w.turns.size(), 1u);
    EXPECT_EQ(w.turns[0].second, nearest);
}
