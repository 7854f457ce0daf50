#pragma once
// A scene that shows only its name and the parameters it was given: it stands in for a screen that
// is not built yet, so the app's flow from the splash onwards can run and be checked.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"

namespace brioluz {

class PlaceholderScene : public engine::Scene {
  public:
    PlaceholderScene(AppContext& ctx, std::string name) : ctx_(ctx), name_(std::move(name)) {}

    void create(const engine::SceneParams& params) override;
    void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
    bool onBackListener() override { return true; }

  private:
    AppContext& ctx_;
    std::string name_;
    std::shared_ptr<engine::Text> params_;
};

}  // namespace brioluz
