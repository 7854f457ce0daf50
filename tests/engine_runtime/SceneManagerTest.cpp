/*
 * Drives the scene manager through changes, fades and removals with scenes that log their handler
 * calls, then compares the log with the exact order expected. Time moves only when a test sets the
 * fixture's clock, and a fade advances only when update is called after that. The tests usually
 * settle a first scene, clear the log and then start the change they are about. Calls made inside
 * gotoScene show up in the log before any further frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// A scene that writes every handler call into a shared log.
class LoggingScene : public Scene {
  public:
    // The log is held by reference, so it must outlive the scene.
    LoggingScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void create(const SceneParams& params) override {
        log_.push_back(name_ + " create " + params.dump());
        // Runs after the log entry, so whatever the hook causes is listed behind this scene's own
        // create.
        if (onCreate) onCreate();
    }
    void show(ScenePhase phase, const SceneParams&) override {
        log_.push_back(name_ + (phase == ScenePhase::Will ? " show will" : " show did"));
    }
    void hide(ScenePhase phase) override {
        log_.push_back(name_ + (phase == ScenePhase::Will ? " hide will" : " hide did"));
    }
    void destroy() override { log_.push_back(name_ + " destroy"); }
    std::function<void()> onCreate;

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct Fixture {
    std::vector<std::string> log;  // before the manager: its destructor still writes here
    // Borrowed pointers: the manager owns the scenes, and an entry is usable only while its scene
    // exists. A second create under the same name overwrites it.
    std::map<std::string, LoggingScene*> made;
    RunClock clock;
    GroupPtr layer = newGroup();
    // Declared last because it is built from the layer and the clock, and members are constructed
    // in declaration order.
    SceneManager scenes{*layer, clock};

    Fixture() {
        for (std::string name : {"intro", "list", "detail"}) {
            // The name is captured by value since the loop variable is gone when the factory runs.
            // Capturing this ties the factories to the fixture's address, so a fixture must not be
            // copied or moved.
            scenes.define(name, [this, name] {
                auto s = std::make_unique<LoggingScene>(name, log);
                made[name] = s.get();
                return s;
            });
        }
    }
    // Steps in sixtieths of a second and cuts the last step short, so the clock stops exactly at
    // ms: runTo(20) from zero makes frames at 16.67 and 20. It does nothing if that time has
    // already been reached.
    void runTo(double ms) {
        while (clock.now() < ms) {
            clock.set(std::min(ms, clock.now() + 1000.0 / 60));
            scenes.update();
        }
    }
};

}  // namespace

TEST(Scenes, HandlerOrderAroundACrossFade) {
    Fixture f;
    f.scenes.gotoScene("intro");
    f.runTo(20);
    f.log.clear();
    // A 300 ms fade, with parameters that must reach create unchanged.
    ASSERT_TRUE(f.scenes.gotoScene("list", {300, {{"page", 8}}}));
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"intro hide will", "list create {\"page\":8}", "list show will"}));
    // The names switch when the change starts, not when the fade ends.
    EXPECT_EQ(f.scenes.currentName(), "list");
    EXPECT_EQ(f.scenes.previousName(), "intro");
    EXPECT_TRUE(f.scenes.changing());
    // The fade began at 20 and is due to end at 320, so at 319 neither did phase may have run.
    f.runTo(319);
    EXPECT_EQ(f.log.size(), 3u);
    f.runTo(400);
    EXPECT_EQ(f.log, (std::vector<std::string>{"intro hide will", "list create {\"page\":8}",
                                               "list show will", "intro hide did", "list show did"}));
    EXPECT_FALSE(f.scenes.changing());
    // The old scene is hidden but kept, which is why its pointer can still be read here.
    EXPECT_FALSE(f.made["intro"]->view().visible());
}

TEST(Scenes, BothScenesAreHalfOpaqueHalfwayThroughA200msFade) {
    Fixture f;
    f.scenes.gotoScene("list");
    f.runTo(100);
    f.scenes.gotoScene("detail", {200, {}});
    double start = f.clock.now();
    // The clock is set by hand so that one update lands exactly on the middle: 100 of 200 ms gives
    // 0.5 for both views.
    f.clock.set(start + 100);
    f.scenes.update();
    EXPECT_DOUBLE_EQ(f.made["detail"]->view().alpha(), 0.5);
    EXPECT_DOUBLE_EQ(f.made["list"]->view().alpha(), 0.5);
    f.clock.set(start + 200);
    f.scenes.update();
    EXPECT_EQ(f.made["detail"]->view().alpha(), 1);
    EXPECT_FALSE(f.made["list"]->view().visible());
}

// Coming back to a kept scene shows it again without a second create; its view returns to the front.
TEST(Scenes, KeptSceneIsShownAgainWithoutCreate) {
    Fixture f;
    f.scenes.gotoScene("list");
    f.runTo(20);
    f.scenes.gotoScene("detail", {200, {}});
    f.runTo(500);
    f.log.clear();
    f.scenes.gotoScene("list", {200, {}});
    f.runTo(1000);
    EXPECT_EQ(f.log, (std::vector<std::string>{"detail hide will", "list show will", "detail hide did",
                                               "list show did"}));
    // The last child of the layer is the one drawn in front.
    EXPECT_EQ(f.layer->children().back().get(), &f.made["list"]->view());
    EXPECT_TRUE(f.made["list"]->view().visible());
}

// A scene removes the one before it while it is being created.
TEST(Scenes, RemovingThePreviousSceneDuringCreate) {
    Fixture f;
    f.scenes.gotoScene("intro");
    f.runTo(20);
    // Replaces the fixture's factory for this name, so this scene is not entered in made.
    f.scenes.define("list", [&] {
        auto s = std::make_unique<LoggingScene>("list", f.log);
        s->onCreate = [&] {
            // Inside create the previous name is already the scene being left.
            if (f.scenes.previousName() == "intro") f.scenes.remove("intro");
        };
        return s;
    });
    f.log.clear();
    f.scenes.gotoScene("list", {300, {}});
    f.runTo(1000);
    // Intro gets destroy but no hide did, because it no longer exists when the fade ends.
    EXPECT_EQ(f.log, (std::vector<std::string>{"intro hide will", "list create {}", "intro destroy",
                                               "list show will", "list show did"}));
    EXPECT_FALSE(f.scenes.exists("intro"));
    EXPECT_EQ(f.layer->numChildren(), 1u);
    // The name is remembered even though its scene has been removed.
    EXPECT_EQ(f.scenes.previousName(), "intro");
}

TEST(Scenes, RemoveRunsDestroyAndAllowsANewCreate) {
    Fixture f;
    f.scenes.gotoScene("list");
    f.runTo(20);
    f.scenes.gotoScene("detail");
    f.runTo(40);
    EXPECT_TRUE(f.scenes.remove("list"));
    // Nothing is left to remove the second time, and the result says so.
    EXPECT_FALSE(f.scenes.remove("list"));
    EXPECT_FALSE(f.scenes.exists("list"));
    f.log.clear();
    f.scenes.gotoScene("list");
    // Entry 0 is the hide of detail; a create at entry 1 shows that the removed scene was built
    // anew, not brought back.
    EXPECT_EQ(f.log.at(1), "list create {}");
    EXPECT_FALSE(f.scenes.gotoScene("nowhere"));
}

TEST(Scenes, SharedVariablesSurviveASceneChange) {
    Fixture f;
    f.scenes.gotoScene("list");
    f.scenes.setVariable("openCount", 2);
    // Text that looks like a number, to check that the value keeps its type.
    f.scenes.setVariable("answer", "0");
    f.runTo(20);
    f.scenes.gotoScene("detail", {200, {}});
    // Removes the scene that set the variables while it is still fading out; the values belong to
    // the manager, not to the scene.
    f.scenes.remove("list");
    f.runTo(500);
    EXPECT_EQ(f.scenes.getVariable("openCount"), 2);
    EXPECT_EQ(f.scenes.getVariable("answer"), "0");
    EXPECT_TRUE(f.scenes.getVariable("neverSet").is_null());
}

// A change asked for in the middle of a fade ends that fade first, so no scene misses its did phase.
TEST(Scenes, ChangeDuringAFadeFinishesTheRunningOne) {
    Fixture f;
    f.scenes.gotoScene("intro");
    f.runTo(20);
    f.scenes.gotoScene("list", {300, {}});
    f.runTo(100);
    // Everything expected below comes from the next call alone, with no update in between: the
    // running fade, due to end at 320, is completed on the spot.
    f.log.clear();
    f.scenes.gotoScene("detail", {200, {}});
    EXPECT_EQ(f.log, (std::vector<std::string>{"intro hide did", "list show did", "list hide will",
                                               "detail create {}", "detail show will"}));
}

// A scene that goes on to another one while it is being created: the second change is the one that runs.
TEST(Scenes, GoingOnFromCreateRunsTheSecondChange) {
    Fixture f;
    f.scenes.define("list", [&] {
        auto s = std::make_unique<LoggingScene>("list", f.log);
        // This call is made while the outer gotoScene for list is still busy creating it.
        s->onCreate = [&] { f.scenes.gotoScene("detail", {200, {}}); };
        return s;
    });
    f.scenes.gotoScene("list", {200, {}});
    f.runTo(500);
    EXPECT_EQ(f.scenes.currentName(), "detail");
    EXPECT_EQ(f.made["detail"]->view().alpha(), 1);
    EXPECT_TRUE(f.made["detail"]->view().visible());
    // The outer change must not resume afterwards and log a later phase or take the front back.
    EXPECT_EQ(f.log.back(), "detail show did");
    EXPECT_FALSE(f.scenes.changing());
}
