#pragma once
// A gtest fixture: the app on a fresh simulated phone (the default Android one), past the splash on
// the home list, with the viewer opened as a home row or search opens it and its controls tapped as
// a finger taps them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/Navigation.h"
#include "screens/viewer/QuoteViewer.h"
#include "tests/support/TestPhone.h"

namespace brioluz::testing {

class OnHome : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(phone_.ready());
        phone_.launch(std::nullopt, 3);
        host_ = &phone_.host();
        app_ = &phone_.app();
        host_->advance(3500);
        ASSERT_EQ(scenes().currentName(), scene::home);
    }

    engine::SceneManager& scenes() { return host_->runtime().scenes(); }
    engine::Stage& stage() { return host_->runtime().stage(); }
    AppContext& context() { return app_->context(); }
    Session& session() { return app_->context().session; }

    // Opens the viewer from the scene on screen with these parameters.
    QuoteViewer& open(nlohmann::json params) {
        scenes().gotoScene(std::string(scene::viewer), {200, std::move(params)});
        host_->advance(400);
        return *static_cast<QuoteViewer*>(scenes().find(std::string(scene::viewer)));
    }
    engine::NodePtr viewerNode(const std::string& name) {
        return scenes().find(std::string(scene::viewer))->view().findByName(name);
    }
    // A press at the object's centre, released 50 ms later, then `afterMs` for its action.
    void tapNode(const engine::NodePtr& n, double afterMs = 100) {
        ASSERT_TRUE(n);
        const engine::Rect box = n->contentBounds();
        const engine::Point p{box.x + box.width / 2, box.y + box.height / 2};
        host_->press(p);
        host_->advance(50);
        host_->release(p);
        host_->advance(afterMs);
    }

    TestPhone phone_{engine::defaultDevice()};
    engine::HeadlessHost* host_ = nullptr;
    App* app_ = nullptr;
};

}  // namespace brioluz::testing
