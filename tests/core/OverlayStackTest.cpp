/*
 * Exercises the stack of open overlays, each pushed with the screen it belongs to and a function
 * that closes it. The back key works from the top down, a handle lets an overlay be forgotten, and
 * leaving a screen closes what lies over it. The tests record the order of closing in a string.
 */
#include "core/OverlayStack.h"

#include <gtest/gtest.h>

#include <string>

namespace brioluz {
namespace {

TEST(OverlayStack, TheBackKeyClosesTheLatestFirstAndLeavesAnEditorOpen) {
    OverlayStack stack;
    std::string closed;
    stack.push("home", [&] { closed += "panel "; });
    const OverlayStack::Handle games = stack.push("home", [&] { closed += "games "; });
    EXPECT_TRUE(stack.backKey());
    EXPECT_EQ(closed, "games ");
    EXPECT_FALSE(stack.contains(games));
    EXPECT_TRUE(stack.backKey());
    EXPECT_EQ(closed, "games panel ");
    EXPECT_FALSE(stack.backKey());

    stack.push(
        "viewer", [&] { closed += "editor "; }, BackKey::LeavesOpen);
    // The key counts as handled although nothing closes, so the caller must not act on it further.
    EXPECT_TRUE(stack.backKey());
    EXPECT_FALSE(stack.empty());
    EXPECT_EQ(closed, "games panel ");
}

TEST(OverlayStack, AnOverlayThatClosesByItselfLeavesTheOnesUnderIt) {
    OverlayStack stack;
    std::string closed;
    stack.push("home", [&] { closed += "panel "; });
    // Declared before the push so that the lambda can refer to it. 0 names no overlay, and
    // removing it below changes nothing.
    OverlayStack::Handle games = 0;
    games = stack.push("home", [&] {
        closed += "games ";
        stack.remove(games);  // its close function forgets it too, as the windows do
    });
    // Removing only forgets the entry without running its close function, which is why "games "
    // never reaches the string.
    stack.remove(games);
    stack.remove(0);
    EXPECT_TRUE(stack.backKey());
    EXPECT_EQ(closed, "panel ");
}

TEST(OverlayStack, LeavingAScreenClosesWhatItOpenedAndNothingElse) {
    OverlayStack stack;
    std::string closed;
    stack.push("home", [&] { closed += "panel "; });
    stack.push("reminders", [&] { closed += "wheel "; });
    // A close function that opens another overlay over the same screen.
    stack.push("home", [&] { stack.push("home", [&] { closed += "follow-up "; }); });
    // The top "home" entry closes first and pushes a follow-up, which must go too before the panel
    // under it. The "reminders" entry stays.
    stack.closeAllBut("reminders");
    EXPECT_EQ(closed, "follow-up panel ");
    EXPECT_TRUE(stack.backKey());
    EXPECT_EQ(closed, "follow-up panel wheel ");
    EXPECT_TRUE(stack.empty());
}

}  // namespace
}  // namespace brioluz
