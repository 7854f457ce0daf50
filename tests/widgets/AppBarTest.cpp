/*
 * Checks the bar's arithmetic on plain numbers, then a live bar driven by touches on the virtual
 * clock. The fixture stacks a touch-counting rectangle, a catch-all layer and a menu layer, so a
 * test can tell where a touch ended up: button and menu actions append to `actions`, and touches
 * that fall through raise `touchesBelow`. Time has to be advanced between steps, because the menu
 * takes 250 ms to close and the catch-all outlives it by 200 ms.
 */
#include "widgets/AppBar.h"

#include <gtest/gtest.h>

#include "tests/support/ScreenFixture.h"
#include "widgets/BarLayout.h"

namespace brioluz {
namespace {

TEST(BarLayout, ButtonsTitleAndMenuOnANarrowScreen) {
    // The screen starts at x 147.5, so its right edge is 147.5 + 473 = 620.5 and its middle 384;
    // horizontal results are stage coordinates, not offsets from the screen's edge.
    const ScreenBox screen{147.5, 0, 473, 1024, 20};
    BarLayoutInput in;
    in.toolBarHeight = 85;
    in.rightButtons = 3;
    BarLayout l = barLayout(screen, in);
    EXPECT_EQ(l.bandHeight, 20);
    // Half the 85-high bar below the 20-high status band: 20 + 42.5.
    EXPECT_EQ(l.barY, 62.5);
    EXPECT_EQ(l.barX, 384);
    EXPECT_EQ(l.barWidth, 473);
    // Listed from the right edge inwards: the first centre is 43 in from 620.5, and each further
    // one 68 to the left.
    EXPECT_EQ(l.rightIconX, (std::vector<double>{577.5, 509.5, 441.5}));
    // Reaches from the screen's edge to the far side of the last button: 43 + 2 * 68 + 34 = 213.
    EXPECT_EQ(l.rightPadding, 213);
    EXPECT_EQ(l.titleLeft, 147.5 + 36);
    EXPECT_EQ(l.shadowTop, 105);
    // Five left of and five below the overflow button's touch area.
    EXPECT_EQ(l.menuX, 577.5 + 34 - 5);
    EXPECT_EQ(l.menuY, 62.5 + 34 + 5);

    // The same input is reused, so the bar height stays 85 while the band, the left button and the
    // button count change.
    in.includeStatusBar = false;
    in.hasLeftButton = true;
    in.rightButtons = 1;
    l = barLayout(screen, in);
    EXPECT_EQ(l.bandHeight, 0);
    EXPECT_EQ(l.barY, 42.5);
    EXPECT_EQ(l.titleLeft, 147.5 + 115);
    EXPECT_EQ(l.leftIconX, 147.5 + 43);
    EXPECT_EQ(l.rightIconX, (std::vector<double>{620.5 - 24 - 19}));
    // One button leaves only its inset and half its touch area, 43 + 34 = 77, with no 68 steps.
    EXPECT_EQ(l.rightPadding, 24 + 19 + 34);
}

// Inside brioluz, `testing` names brioluz::testing, where ScreenTest lives; gtest's own namespace
// would need a leading `::`.
class AppBarTest : public testing::ScreenTest {
  protected:
    // Groups are created from back to front: the content, the catch-all above it, the menu on top.
    // The bar itself goes into the content group, which is why an open menu's catch-all can cover
    // its buttons.
    void build(bool withCatchLayer, bool overflowFirst = true) {
        content = engine::newGroup(&layer());
        below = engine::newRect(content.get(), 384, 512, 768, 1024);
        below->onTouch = [this](const engine::TouchEvent& e) {
            // Only the Began phase counts, so one tap adds one however many events it sends.
            touchesBelow += e.phase == engine::TouchPhase::Began;
            return true;
        };
        catchLayer = engine::newGroup(&layer());
        menuLayer = engine::newGroup(&layer());
        AppBarOptions o;
        o.toolBarHeight = 85;
        o.parent = content.get();
        o.includeStatusBar = false;
        o.title = "Brioluz";
        // The overflow button carries no action of its own; tapping it opens the menu.
        if (overflowFirst) o.rightButtons.push_back({"more_vert", nullptr});
        o.rightButtons.push_back({"palette", [this] { actions.push_back("palette"); }});
        o.menu.catchLayer = withCatchLayer ? catchLayer.get() : nullptr;
        o.menu.layer = menuLayer;
        // The first entry records the clock when it runs, so a test can measure the delay after
        // the finger lifts.
        o.menu.entries = {
            {"Recomendar", [this] { actions.push_back("share@" + std::to_string(int(rt().now()))); }},
            {"Privacidad", [this] { actions.push_back("privacy"); }}};
        bar = makeAppBar(rt(), o);
        ASSERT_TRUE(bar);
    }
    engine::Point button(const std::string& icon) { return centreOf(*bar->group->findByName(icon)); }

    engine::GroupPtr content, catchLayer, menuLayer;
    std::shared_ptr<engine::RectShape> below;
    std::shared_ptr<AppBar> bar;
    std::vector<std::string> actions;
    int touchesBelow = 0;
};

TEST_F(AppBarTest, AnEntryRunsOnlyOnceTheMenuHasClosed) {
    build(true);
    ASSERT_TRUE(bar->hasMenu());
    EXPECT_FALSE(menuLayer->visible());
    tap(button("more_vert"));
    host->advance(300);
    EXPECT_TRUE(bar->menuOpen());
    EXPECT_EQ(menuLayer->xScale(), 1);
    EXPECT_EQ(menuLayer->alpha(), 1);

    // Pressed on the entry, lifted far away: the entry still runs, after the 250 ms close.
    const engine::Point entry = centreOf(*bar->menuEntryAreas[0]);
    host->press(entry);
    host->advance(30);
    // Far outside the entry. A bar button would drop such a press, but a menu entry keeps it.
    host->move({100, 900});
    const double lifted = rt().now();
    host->release({100, 900});
    host->advance(200);
    EXPECT_TRUE(actions.empty());
    host->advance(100);
    ASSERT_EQ(actions.size(), 1u);
    // Skips the six characters of "share@" to read the time at which the entry ran.
    const int ranAt = std::stoi(actions[0].substr(6));
    EXPECT_GE(ranAt, lifted + 250);
    // Accepts up to 20 ms beyond the 250 ms close.
    EXPECT_LE(ranAt, lifted + 270);
    EXPECT_FALSE(menuLayer->visible());
    // The finger was lifted over the content, yet the rectangle beneath never saw a touch begin.
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(AppBarTest, EachEntryIsNamedByItsTextAndRunsItsOwnAction) {
    build(true);
    tap(button("more_vert"));
    host->advance(300);
    const engine::NodePtr privacy = menuLayer->findByName("Privacidad");
    ASSERT_TRUE(privacy);
    EXPECT_EQ(privacy.get(), bar->menuEntryAreas[1].get());
    EXPECT_EQ(bar->menuEntryTexts[1]->text(), "Privacidad");
    tap(centreOf(*privacy));
    host->advance(300);
    EXPECT_EQ(actions, (std::vector<std::string>{"privacy"}));
}

TEST_F(AppBarTest, ATouchOutsideTheOpenMenuClosesItAndReachesNothing) {
    build(true);
    tap(button("more_vert"));
    host->advance(300);
    // The bar's other button and the content lie under the catch-all now.
    tap(button("palette"));
    host->advance(300);
    EXPECT_FALSE(bar->menuOpen());
    // The menu has closed but the catch-all is still in its last 200 ms, so this tap must be
    // swallowed too.
    tap({300, 700});
    host->advance(300);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(touchesBelow, 0);
    // 200 ms after the close the catch-all is gone and the screen takes touches again.
    host->advance(300);
    tap({300, 700});
    EXPECT_EQ(touchesBelow, 1);
    tap(button("palette"));
    EXPECT_EQ(actions, (std::vector<std::string>{"palette"}));
}

TEST_F(AppBarTest, ATouchOnThePanelBetweenEntriesGoesNowhere) {
    build(true);
    tap(button("more_vert"));
    host->advance(300);
    const engine::Rect panel = bar->menuPanel->contentBounds();
    // One unit below the panel's top edge, above the first entry's touch area.
    tap({panel.x + 10, panel.y + 1});
    // Well past the 250 ms close, so a menu that had begun closing would be shut by now.
    host->advance(600);
    EXPECT_TRUE(bar->menuOpen());
    EXPECT_TRUE(actions.empty());
}

TEST_F(AppBarTest, APressThatStraysFarFromItsButtonDoesNothing) {
    build(true);
    const engine::Point p = button("palette");
    host->press(p);
    host->advance(16);
    // The strays go down and left, away from the button; the second press below shifts by only 30
    // and 20 and still counts.
    host->move({p.x - 40, p.y + 40});
    host->advance(16);
    host->move({p.x - 50, p.y + 60});
    host->release({p.x - 50, p.y + 60});
    EXPECT_TRUE(actions.empty());
    // Wandering within the button's width still presses it.
    host->press(p);
    host->move({p.x + 30, p.y + 20});
    host->release({p.x + 30, p.y + 20});
    EXPECT_EQ(actions, (std::vector<std::string>{"palette"}));
}

TEST_F(AppBarTest, WithoutACatchLayerTheFirstButtonIsAnOrdinaryOne) {
    build(false, false);
    EXPECT_FALSE(bar->hasMenu());
    tap(button("palette"));
    EXPECT_EQ(actions, (std::vector<std::string>{"palette"}));
}

TEST_F(AppBarTest, ARemovedBarLeavesNothingBehindInTheLayers) {
    build(true);
    bar->removeSelf();
    // The one child left is the rectangle the fixture put there; the bar's own group is gone.
    EXPECT_EQ(content->numChildren(), 1u);
    EXPECT_EQ(catchLayer->numChildren(), 0u);
    EXPECT_EQ(menuLayer->numChildren(), 0u);
    tap({300, 700});
    EXPECT_EQ(touchesBelow, 1);
}

}  // namespace
}  // namespace brioluz
