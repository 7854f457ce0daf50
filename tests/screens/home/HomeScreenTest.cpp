// The home list in the running app, on the headless phone: rows, the theme panel and the back key.

#include <gtest/gtest.h>

#include "app/App.h"
#include "core/Navigation.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/native/Alert.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/TestPhone.h"
#include "widgets/ListRowGradient.h"

namespace brioluz {
namespace {

// SetUp takes the app from launch to the home list, so each test starts there. The three pointers
// borrow from phone_ and are set only after launch.
class HomeSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(phone_.ready());
        phone_.launch();
        host = &phone_.host();
        phone = &phone_.phone();
        app = &phone_.app();
        // The 3500 ms up to the home list are split in two so that a subclass can change the
        // session in between. A beforeHome call placed after the second wait would come too late
        // for the list to see it.
        host->advance(2900);
        beforeHome();
        host->advance(600);
        ASSERT_EQ(rt().scenes().currentName(), scene::home);
    }

    // Runs once the splash has read the settings, just before the home list is built.
    virtual void beforeHome() {}

    engine::Runtime& rt() { return host->runtime(); }
    // Looks the scene up by name instead of taking the current one, so the rows can still be read
    // while the viewer is in front.
    engine::Group& homeView() { return rt().scenes().find(std::string(scene::home))->view(); }
    engine::Node& named(const std::string& name) {
        engine::NodePtr n = homeView().findByName(name);
        EXPECT_TRUE(n) << name;
        return *n;
    }
    engine::Point centre(const std::string& name) {
        const engine::Rect b = named(name).contentBounds();
        return {b.centerX(), b.centerY()};
    }
    // A row's background shape carries the row's title as its name. The cast is unchecked, so pass
    // only titles of rows.
    const engine::Paint& rowFill(const std::string& title) {
        return static_cast<engine::RectShape&>(named(title)).fill();
    }
    // Reads the theme at the time of the call, so the same call gives other colours once a swatch
    // has been chosen.
    engine::LinearGradient gradient(bool selected) { return listRowGradient(app->context().c, selected); }
    // Returns at the moment of release with no time passed since. Whatever the tap started with a
    // delay is still pending, and the caller decides how far to advance.
    void tap(engine::Point p) {
        host->press(p);
        host->advance(50);
        host->release(p);
    }

    testing::TestPhone phone_;
    engine::HeadlessHost* host = nullptr;
    engine::SimPhone* phone = nullptr;
    App* app = nullptr;  // kept by the host's runtime, which removes the screens first
};

TEST_F(HomeSceneTest, ATapHighlightsTheRowAndOpensTheViewerAMomentLater) {
    EXPECT_FALSE(rt().scenes().exists(std::string(scene::splash)));
    const engine::Point amor = centre("Amor");
    host->press(amor);
    host->advance(40);
    // A sideways wobble is still a tap.
    host->move({amor.x + 60, amor.y + 4});
    host->release({amor.x + 60, amor.y + 4});
    // The highlight is there on release, before the clock moves. The scene is still home 40 ms
    // later and is the viewer after 80 ms, which puts the row's delay between the two.
    EXPECT_EQ(rowFill("Amor"), engine::Paint(gradient(true)));
    host->advance(40);
    EXPECT_EQ(rt().scenes().currentName(), scene::home);
    host->advance(40);
    EXPECT_EQ(rt().scenes().currentName(), scene::viewer);
    EXPECT_FALSE(app->context().session.viewingOwnQuotes);
}

// A second row tapped while the first is opening is left alone: the viewer opens on the first, and the
// highlight stays with it.
TEST_F(HomeSceneTest, ASecondRowTappedWithinTheRowDelayIsLeftAlone) {
    tap(centre("Amor"));
    // The second press comes with no time passed since the first release.
    tap(centre("Acción"));
    host->advance(600);
    ASSERT_EQ(rt().scenes().currentName(), scene::viewer);
    // The cast gives null both when the node is missing and when it is no text, so the one ASSERT
    // covers both.
    auto counter = std::dynamic_pointer_cast<engine::Text>(
        rt().scenes().find(std::string(scene::viewer))->view().findByName("counter"));
    ASSERT_TRUE(counter);
    // The total tells which row opened the viewer: 160 belongs to "Amor".
    EXPECT_EQ(counter->text(), "1 / 160");
    EXPECT_EQ(rowFill("Amor"), engine::Paint(gradient(true)));
    EXPECT_EQ(rowFill("Acción"), engine::Paint(gradient(false)));
}

TEST_F(HomeSceneTest, TheOwnQuotesRowOpensAtOnceAndItsCountFollowsTheCollection) {
    const engine::Point own = centre("MIS FRASES");
    tap(own);
    // No time is advanced between the tap and this check, so unlike a category row this one must
    // open without a delay.
    EXPECT_EQ(rt().scenes().currentName(), scene::viewer);
    EXPECT_TRUE(app->context().session.viewingOwnQuotes);
    // Added while the viewer is open, so the list behind it has to pick up the new count by the
    // time the back key returns to it.
    ASSERT_TRUE(app->context().session.ownQuotes.add("Una frase mía|Yo"));
    host->advance(500);
    host->pressKey("back");
    host->advance(500);
    ASSERT_EQ(rt().scenes().currentName(), scene::home);
    EXPECT_FALSE(app->context().session.viewingOwnQuotes);
    // The count is the text on the row's line, right of its title.
    std::string count;
    const auto* list = dynamic_cast<engine::ScrollView*>(&named("homeList"));
    ASSERT_TRUE(list);
    for (const engine::NodePtr& n : list->content().children()) {
        const auto* t = dynamic_cast<const engine::Text*>(n.get());
        // The count has no name to find it by. It is the text with the same y as the title but
        // other content. If none matches, count stays empty and the check below fails.
        if (t && t->y() == named("MIS FRASES").y() && t->text() != "MIS FRASES") count = t->text();
    }
    EXPECT_EQ(count, "1");
}

TEST_F(HomeSceneTest, AVerticalDragFromARowScrollsAndOpensNothing) {
    auto* list = dynamic_cast<engine::ScrollView*>(&named("homeList"));
    ASSERT_TRUE(list);
    const engine::Point from = centre("Amistad");
    host->press(from);
    // Ten steps of 30 upwards, 16 ms apart, make a drag of 300 in 160 ms.
    for (int i = 1; i <= 10; ++i) {
        host->advance(16);
        host->move({from.x, from.y - 30.0 * i});
    }
    host->release({from.x, from.y - 300});
    // Waits far longer than a row's delay, so a drag mistaken for a tap would have opened the
    // viewer by now.
    host->advance(600);
    // The offset turns negative as the content moves up. The bound of -250 leaves 50 of the 300
    // dragged as slack.
    EXPECT_LT(list->contentOffset(), -250);
    EXPECT_EQ(rt().scenes().currentName(), scene::home);
    EXPECT_EQ(rowFill("Amistad"), engine::Paint(gradient(false)));
}

TEST_F(HomeSceneTest, ASwatchRecoloursEveryRowAndKeepsTheSelection) {
    // Opening a row and coming back is what leaves it selected, so the new theme has one selected
    // row and many plain ones to colour.
    tap(centre("Acción"));
    host->advance(500);
    ASSERT_EQ(rt().scenes().currentName(), scene::viewer);
    host->pressKey("back");
    host->advance(500);
    ASSERT_EQ(rt().scenes().currentName(), scene::home);
    EXPECT_EQ(rowFill("Acción"), engine::Paint(gradient(true)));

    tap(centre("palette"));
    host->advance(600);
    tap(centre("tema4"));
    host->advance(50);
    EXPECT_EQ(app->context().c.indice, 4);
    // Swatches and indice count from 1 but themes() from 0, so "tema4" is entry 3. The selected
    // row runs from color1 to dark, a plain one from light to dark.
    EXPECT_EQ(rowFill("Acción"), engine::Paint(engine::LinearGradient{themes()[3].color1, themes()[3].dark}));
    EXPECT_EQ(rowFill("Vida"), engine::Paint(engine::LinearGradient{themes()[3].light, themes()[3].dark}));
    // The store learns the new theme as soon as it is chosen, so a kill keeps it.
    EXPECT_EQ(phone->preferences().readNumber("app", "indiceDelTema"), 4);

    // Suspending may save the settings again, and must not put the old theme back.
    host->suspend();
    EXPECT_EQ(phone->preferences().readNumber("app", "indiceDelTema"), 4);
}

TEST_F(HomeSceneTest, TheBackKeyWaitsForThePanelThenClosesItThenAsksToExit) {
    tap(centre("palette"));
    // Only 200 ms into the slide, so the back key arrives while the panel is still moving and must
    // be ignored.
    host->advance(200);
    host->pressKey("back");
    host->advance(600);
    // An x of 0 is the panel's place when fully open, so the ignored key neither closed nor
    // stopped it.
    EXPECT_EQ(named("closeTheme").parent()->x(), 0) << "the back key closed the panel while it slid in";
    EXPECT_TRUE(engine::openAlerts(rt().stage()).empty());
    host->pressKey("back");
    host->advance(400);
    // The closed panel has moved off to the right, past 768. Closing it used up this key press, so
    // no exit question may be open yet.
    EXPECT_GT(named("closeTheme").parent()->x(), 768);
    EXPECT_TRUE(engine::openAlerts(rt().stage()).empty());

    host->pressKey("back");
    auto alerts = engine::openAlerts(rt().stage());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "(·_·)");
    EXPECT_EQ(alerts[0]->message(), "Estás seguro que deseas salir?");
    EXPECT_EQ(alerts[0]->buttons(), (std::vector<std::string>{"SI", "NO"}));
    alerts[0]->clickLabel("NO");
    host->advance(100);
    EXPECT_FALSE(host->closed());
    host->pressKey("back");
    // "NO" has closed the first question and this back key opens a new one, so the list of alerts
    // is read again.
    engine::openAlerts(rt().stage())[0]->clickLabel("SI");
    host->advance(100);
    EXPECT_TRUE(host->closed());
}

// Sets both marks at the one moment when the home list has not been built but the splash can no
// longer overwrite them.
class HomeAfterReminderTest : public HomeSceneTest {
  protected:
    void beforeHome() override {
        app->context().session.openedFromReminder = true;
        app->context().session.promptStartPending = true;
    }
};

// The body does nothing but look: SetUp has built the list, and building it alone must clear both
// marks.
TEST_F(HomeAfterReminderTest, BuildingTheListUsesUpTheReminderMarkAndThePromptStart) {
    EXPECT_FALSE(app->context().session.openedFromReminder);
    EXPECT_FALSE(app->context().session.promptStartPending);
}

}  // namespace
}  // namespace brioluz
