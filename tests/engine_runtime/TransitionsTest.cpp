/*
 * Checks how transitions move node properties over time: end values, easing, delay, repeats,
 * pausing, cancelling and what their callbacks may do. An Animation describes the change, to or
 * from starts it on a node, and each update after a clock step applies the values for that time.
 * Transitions can be reached later by handle, by node or by tag, and the calls that do so return
 * how many they affected. Callbacks run from inside update or cancel, so several tests change the
 * running set from within one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/runtime/Transitions.h"

using namespace engine;

namespace {

struct Clocked {
    RunClock clock;
    Transitions transitions{clock};
    GroupPtr root = newGroup();
    // The last frame is shortened to land exactly on ms, so values can be checked at precise
    // times. A frame of 50 also avoids the rounding that sixtieths would bring.
    void runTo(double ms, double frame = 1000.0 / 60) {
        while (clock.now() < ms) {
            clock.set(std::min(ms, clock.now() + frame));
            transitions.update();
        }
    }
};

}  // namespace

TEST(Transitions, ReachEndValuesExactlyAndCompleteOnce) {
    Clocked c;
    auto r = newRect(c.root.get(), 10, 20, 100, 50);
    int completed = 0, started = 0, cancelled = 0;
    Animation a;
    a.time = 300;
    a.easing = easing::outCubic;
    // Targets that binary fractions cannot hold exactly. At the end the given values themselves
    // must be set, as start plus difference could be off in the last digit and fail the exact
    // comparisons below.
    a.set("x", 200.1).set("alpha", 0.3).set("rotation", 33.3).set("width", 77.7);
    a.onStart = [&](Node&) { ++started; };
    a.onComplete = [&](Node& n) {
        ++completed;
        EXPECT_EQ(&n, r.get());
    };
    a.onCancel = [&](Node&) { ++cancelled; };
    auto h = c.transitions.to(r, a);
    c.runTo(150);
    // Halfway in time outCubic has covered 0.875 of the way, so x is about 176: between the two
    // ends, but not at the middle.
    EXPECT_GT(r->x(), 10);
    EXPECT_LT(r->x(), 200.1);
    EXPECT_TRUE(h.running());
    c.runTo(1000);
    // The run goes well past 300 ms, so this also shows that the values stay put and that
    // completion is not reported again.
    EXPECT_EQ(r->x(), 200.1);
    EXPECT_EQ(r->alpha(), 0.3);
    EXPECT_EQ(r->rotation(), 33.3);
    EXPECT_EQ(r->width(), 77.7);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(c.transitions.anyRunning());
}

TEST(Transitions, ValuesFollowTheEasingAfterTheDelay) {
    Clocked c;
    auto r = newRect(c.root.get(), 0, 0, 10, 10);
    Animation a;
    a.time = 200;
    a.delay = 100;
    a.easing = easing::inQuad;
    a.set("y", 100);
    c.transitions.to(r, a);
    c.runTo(100, 50);
    EXPECT_EQ(r->y(), 0);
    c.runTo(200, 50);  // halfway
    // The delay uses up the first 100 ms, so 200 is half of the 200 ms run, and inQuad gives 0.5 *
    // 0.5 = 0.25 of 100.
    EXPECT_DOUBLE_EQ(r->y(), 25);
}

TEST(Transitions, FromJumpsToTheGivenValuesAndComesBack) {
    Clocked c;
    auto r = newRect(c.root.get(), 50, 0, 10, 10);
    r->setAlpha(1);
    Animation a;
    a.time = 1000;
    a.easing = easing::inOutQuart;
    a.set("alpha", 0).set("rotation", 10);
    c.transitions.from(r, a);
    // The jump happens in the call itself, before any update, and the values the node had until
    // then become the targets.
    EXPECT_EQ(r->alpha(), 0);
    EXPECT_EQ(r->rotation(), 10);
    c.runTo(500);
    // inOutQuart is symmetric, so halfway in time is halfway in value: alpha 0.5, and rotation 5
    // on its way from 10 back to 0.
    EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(r->rotation(), 5, 1e-9);
    c.runTo(1000);
    EXPECT_EQ(r->alpha(), 1);
    EXPECT_EQ(r->rotation(), 0);
}

TEST(Transitions, CancelByHandleNodeOrTagCallsOnCancelOnly) {
    Clocked c;
    auto a1 = newRect(c.root.get(), 0, 0, 10, 10);
    auto a2 = newRect(c.root.get(), 0, 0, 10, 10);
    std::vector<std::string> log;
    auto start = [&](const NodePtr& n, std::string name, std::string tag) {
        Animation a;
        a.time = 500;
        a.tag = tag;
        a.set("x", 100);
        // The name is captured by value because the callbacks run after this helper has returned.
        a.onComplete = [&log, name](Node&) { log.push_back(name + " complete"); };
        a.onCancel = [&log, name](Node&) { log.push_back(name + " cancel"); };
        return c.transitions.to(n, a);
    };
    auto h = start(a1, "one", "");
    start(a2, "two", "");
    // Two more on the same node and property as the first: starting one does not end those already
    // running, as the counts below show.
    start(a1, "three", "bar");
    start(a1, "four", "bar");
    c.runTo(100);
    EXPECT_EQ(c.transitions.cancel(h), 1);
    // A handle whose transition has ended is harmless to use and counts as nothing cancelled.
    EXPECT_EQ(c.transitions.cancel(h), 0);
    EXPECT_EQ(c.transitions.cancelTag("bar"), 2);
    // Cancelling by node still finds a transition that was started without a tag.
    EXPECT_EQ(c.transitions.cancel(a2.get()), 1);
    c.runTo(2000);
    // The order is that of the cancel calls, not of the starts. No complete entry follows,
    // although the run passes 500 ms.
    EXPECT_EQ(log, (std::vector<std::string>{"one cancel", "three cancel", "four cancel", "two cancel"}));
}

TEST(Transitions, PauseAndResumeShiftTheRestOfTheRun) {
    Clocked c;
    auto r = newRect(c.root.get(), 0, 0, 10, 10);
    Animation a;
    a.time = 400;
    a.tag = "slide";
    a.set("x", 400);
    auto h = c.transitions.to(r, a);
    c.runTo(100, 50);
    // No easing is set, and a quarter of the time gives a quarter of the way.
    EXPECT_DOUBLE_EQ(r->x(), 100);
    EXPECT_EQ(c.transitions.pauseTag("slide"), 1);
    EXPECT_TRUE(h.paused());
    // A paused transition still exists but does not count as running.
    EXPECT_FALSE(c.transitions.anyRunning());
    c.runTo(1000, 50);
    EXPECT_DOUBLE_EQ(r->x(), 100);
    EXPECT_EQ(c.transitions.resume(r.get()), 1);
    c.runTo(1200, 50);
    // Resumed at 1000 with 300 of 400 ms left, so it ends at 1300; at 1200 it has run 300 ms and x
    // is 300.
    EXPECT_DOUBLE_EQ(r->x(), 300);
    c.runTo(1300, 50);
    EXPECT_EQ(r->x(), 400);
    EXPECT_FALSE(h.running());
}

TEST(Transitions, RemovingTheNodeEndsItsTransitionsSilently) {
    Clocked c;
    auto g = newGroup(c.root.get());
    auto r = newRect(g.get(), 0, 0, 10, 10);
    int calls = 0;
    Animation a;
    a.time = 300;
    a.set("x", 100);
    // One counter for both callbacks, since neither may be called.
    a.onComplete = a.onCancel = [&](Node&) { ++calls; };
    auto h = c.transitions.to(r, a);
    c.runTo(100);
    // The test still holds the rectangle by its shared pointer, so it is leaving the tree, not the
    // node's destruction, that ends the transition.
    g->removeSelf();  // the child goes with its group
    c.runTo(1000);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(calls, 0);
    // The entry must be gone from the list as well, not merely stopped.
    EXPECT_EQ(c.transitions.count(), 0u);
}

TEST(Transitions, EndlessIterationsRestartFromTheStart) {
    Clocked c;
    auto spinner = newRect(c.root.get(), 0, 0, 10, 10);
    int repeats = 0;
    Animation a;
    a.time = 500;
    // Zero means no end to the repeats, not zero runs.
    a.iterations = 0;
    a.set("rotation", 360);
    a.onRepeat = [&](Node&) { ++repeats; };
    c.transitions.to(spinner, a);
    c.runTo(1250, 50);
    EXPECT_EQ(repeats, 2);
    // 1250 ms are two full runs of 500 and half of a third. Each run starts again from 0, so the
    // angle is half of 360.
    EXPECT_NEAR(spinner->rotation(), 180, 1e-9);
    EXPECT_TRUE(c.transitions.anyRunning());
}

// A chain: each step started from the previous step's onComplete takes its first step a frame later.
TEST(Transitions, ChainFromOnCompleteRunsNextFrame) {
    Clocked c;
    auto r = newRect(c.root.get(), 0, 0, 10, 10);
    Animation second;
    second.time = 100;
    second.set("x", 0);
    Animation first;
    first.time = 100;
    first.set("x", 50);
    // The second animation, the node and the fixture are captured by reference; they are all
    // locals of the test and outlive the run.
    first.onComplete = [&](Node&) { c.transitions.to(r, second); };
    c.transitions.to(r, first);
    c.runTo(100, 50);
    // The first step ended in this very frame, and the second is already listed but has not moved
    // x yet.
    EXPECT_EQ(r->x(), 50);
    EXPECT_TRUE(c.transitions.anyRunning());
    c.runTo(300, 50);
    EXPECT_EQ(r->x(), 0);
    EXPECT_FALSE(c.transitions.anyRunning());
}

// A callback may change the transition list under itself, as a menu's cancel callback that opens a panel
// which cancels every transition: the callback, with what it holds, lives until it returns.
TEST(Transitions, CallbacksOutliveTheListChangingUnderThem) {
    struct Case {
        const char* what;
        // What the callback does to the list while it is itself being called from that list.
        std::function<void(Transitions&, Node&)> change;
    };
    const std::vector<Case> cases{
        {"cancelAll", [](Transitions& t, Node&) { t.cancelAll(); }},
        {"cancelTag", [](Transitions& t, Node&) { t.cancelTag("panel"); }},
        {"cancel node", [](Transitions& t, Node& n) { t.cancel(&n); }},
        {"drop", [](Transitions& t, Node&) { t.drop(); }},
    };
    for (const auto& c : cases) {
        Clocked clocked;
        Transitions& t = clocked.transitions;
        auto menu = newRect(clocked.root.get(), 0, 0, 10, 10);
        auto panel = newRect(clocked.root.get(), 0, 0, 10, 10);
        std::vector<std::string> log;
        Animation closing;
        closing.time = 300;
        closing.tag = "panel";
        closing.set("alpha", 0);
        // Held by the callback itself: long enough to live on the heap, not inside the function object.
        const std::string note = std::string("the menu closed before the panel opened: ") + c.what;
        // The note is copied into the callback and thus lives exactly as long as the callback
        // does; everything else is a reference to a local of this loop.
        closing.onCancel = [&, note](Node& n) {
            Animation opening;
            opening.time = 200;
            opening.tag = "panel";
            opening.set("x", 100);
            // Adds to the list in the middle of a cancel, so its storage may move while the
            // callback runs.
            t.to(panel, opening);
            c.change(t, n);
            // Reads the captured note after the list has changed, which works only if the running
            // callback is kept alive until it returns.
            log.push_back(note + " at x " + std::to_string(static_cast<int>(n.x())));
        };
        auto other = closing;
        // Copied from closing for its time, tag and target, but given its own callback so that its
        // cancel does not start the change again.
        other.onCancel = [&](Node&) { log.push_back("other"); };
        t.to(menu, closing);
        t.to(panel, other);
        clocked.runTo(100);
        // The count covers the menu's own transition only, whatever else the callback cancelled on
        // the way.
        EXPECT_EQ(t.cancel(menu.get()), 1) << c.what;
        const std::string mine = note + " at x 0";
        // Searched for instead of compared as a whole, because some of the changes also cancel the
        // other transition and log its entry first.
        EXPECT_NE(std::find(log.begin(), log.end(), mine), log.end()) << c.what;
        clocked.runTo(1000);
        // By now the rest has been cancelled, dropped or run to its end, so no entry added during
        // the callback may be left over.
        EXPECT_EQ(t.count(), 0u) << c.what;
    }
}
