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
    LoggingScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void create(const SceneParams& params) override {
        log_.push_back(name_ + " create " + params.dump());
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
    std::map<std::string, LoggingScene*> made;
    RunClock clock;
    GroupPtr layer = newGroup();
    SceneManager scenes{*layer, clock};

    Fixture() {
        for (std::string name : {"presentation", "scene1", "showquote"}) {
            scenes.define(name, [this, name] {
                auto s = std::make_unique<LoggingScene>(name, log);
                made[name] = s.get();
                return s;
            });
        }
    }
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
    f.scenes.gotoScene("presentation");
    f.runTo(20);
    f.log.clear();
    ASSERT_TRUE(f.scenes.gotoScene("scene1", {300, {{"type", 8}}}));
    EXPECT_EQ(f.log, (std::vector<std::string>{"presentation hide will", "scene1 create {\"type\":8}",
                                               "scene1 show will"}));
    EXPECT_EQ(f.scenes.currentName(), "scene1");
    EXPECT_EQ(f.scenes.previousName(), "presentation");
    EXPECT_TRUE(f.scenes.changing());
    f.runTo(319);
    EXPECT_EQ(f.log.size(), 3u);
    f.runTo(400);
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"presentation hide will", "scene1 create {\"type\":8}",
                                        "scene1 show will", "presentation hide did", "scene1 show did"}));
    EXPECT_FALSE(f.scenes.changing());
    EXPECT_FALSE(f.made["presentation"]->view().visible());
}

TEST(Scenes, BothScenesAreHalfOpaqueHalfwayThroughA200msFade) {
    Fixture f;
    f.scenes.gotoScene("scene1");
    f.runTo(100);
    f.scenes.gotoScene("showquote", {200, {}});
    double start = f.clock.now();
    f.clock.set(start + 100);
    f.scenes.update();
    EXPECT_DOUBLE_EQ(f.made["showquote"]->view().alpha(), 0.5);
    EXPECT_DOUBLE_EQ(f.made["scene1"]->view().alpha(), 0.5);
    f.clock.set(start + 200);
    f.scenes.update();
    EXPECT_EQ(f.made["showquote"]->view().alpha(), 1);
    EXPECT_FALSE(f.made["scene1"]->view().visible());
}

// Coming back to a kept scene shows it again without a second create; its view returns to the front.
TEST(Scenes, KeptSceneIsShownAgainWithoutCreate) {
    Fixture f;
    f.scenes.gotoScene("scene1");
    f.runTo(20);
    f.scenes.gotoScene("showquote", {200, {}});
    f.runTo(500);
    f.log.clear();
    f.scenes.gotoScene("scene1", {200, {}});
    f.runTo(1000);
    EXPECT_EQ(f.log, (std::vector<std::string>{"showquote hide will", "scene1 show will",
                                               "showquote hide did", "scene1 show did"}));
    EXPECT_EQ(f.layer->children().back().get(), &f.made["scene1"]->view());
    EXPECT_TRUE(f.made["scene1"]->view().visible());
}

// The home list removes the splash while it is being created right after it.
TEST(Scenes, RemovingThePreviousSceneDuringCreate) {
    Fixture f;
    f.scenes.gotoScene("presentation");
    f.runTo(20);
    f.scenes.define("scene1", [&] {
        auto s = std::make_unique<LoggingScene>("scene1", f.log);
        s->onCreate = [&] {
            if (f.scenes.previousName() == "presentation") f.scenes.remove("presentation");
        };
        return s;
    });
    f.log.clear();
    f.scenes.gotoScene("scene1", {300, {}});
    f.runTo(1000);
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"presentation hide will", "scene1 create {}", "presentation destroy",
                                        "scene1 show will", "scene1 show did"}));
    EXPECT_FALSE(f.scenes.exists("presentation"));
    EXPECT_EQ(f.layer->numChildren(), 1u);
    EXPECT_EQ(f.scenes.previousName(), "presentation");
}

TEST(Scenes, RemoveRunsDestroyAndAllowsANewCreate) {
    Fixture f;
    f.scenes.gotoScene("scene1");
    f.runTo(20);
    f.scenes.gotoScene("showquote");
    f.runTo(40);
    EXPECT_TRUE(f.scenes.remove("scene1"));
    EXPECT_FALSE(f.scenes.remove("scene1"));
    EXPECT_FALSE(f.scenes.exists("scene1"));
    f.log.clear();
    f.scenes.gotoScene("scene1");
    EXPECT_EQ(f.log.at(1), "scene1 create {}");
    EXPECT_FALSE(f.scenes.gotoScene("nowhere"));
}

TEST(Scenes, SharedVariablesSurviveASceneChange) {
    Fixture f;
    f.scenes.gotoScene("scene1");
    f.scenes.setVariable("cantidadVecesAbierta", 2);
    f.scenes.setVariable("rate", "0");
    f.runTo(20);
    f.scenes.gotoScene("showquote", {200, {}});
    f.scenes.remove("scene1");
    f.runTo(500);
    EXPECT_EQ(f.scenes.getVariable("cantidadVecesAbierta"), 2);
    EXPECT_EQ(f.scenes.getVariable("rate"), "0");
    EXPECT_TRUE(f.scenes.getVariable("isInterstitial").is_null());
}

// A change asked for in the middle of a fade ends that fade first, so no scene misses its did phase.
TEST(Scenes, ChangeDuringAFadeFinishesTheRunningOne) {
    Fixture f;
    f.scenes.gotoScene("presentation");
    f.runTo(20);
    f.scenes.gotoScene("scene1", {300, {}});
    f.runTo(100);
    f.log.clear();
    f.scenes.gotoScene("showquote", {200, {}});
    EXPECT_EQ(f.log, (std::vector<std::string>{"presentation hide did", "scene1 show did", "scene1 hide will",
                                               "showquote create {}", "showquote show will"}));
}

// A scene that goes on to another one while it is being created: the second change is the one that runs.
TEST(Scenes, GoingOnFromCreateRunsTheSecondChange) {
    Fixture f;
    f.scenes.define("scene1", [&] {
        auto s = std::make_unique<LoggingScene>("scene1", f.log);
        s->onCreate = [&] { f.scenes.gotoScene("showquote", {200, {}}); };
        return s;
    });
    f.scenes.gotoScene("scene1", {200, {}});
    f.runTo(500);
    EXPECT_EQ(f.scenes.currentName(), "showquote");
    EXPECT_EQ(f.made["showquote"]->view().alpha(), 1);
    EXPECT_TRUE(f.made["showquote"]->view().visible());
    EXPECT_EQ(f.log.back(), "showquote show did");
    EXPECT_FALSE(f.scenes.changing());
}
