#pragma once
// One screen of the app. The scene manager makes its view (a group in the stage's scene layer), then calls
// create once, show and hide in two phases around every change, and destroy when the scene is removed.

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "engine/runtime/SystemEvent.h"

namespace engine {

// Will: before the cross-fade starts; Did: after it has ended.
enum class ScenePhase { Will, Did };

// The table of parameters handed to gotoScene (a JSON object; empty when none were given).
using SceneParams = nlohmann::json;

class Scene {
  public:
    virtual ~Scene() = default;

    Group& view() const { return *view_; }
    const GroupPtr& viewPtr() const { return view_; }

    virtual void create(const SceneParams& params) { (void)params; }
    virtual void show(ScenePhase phase, const SceneParams& params) {
        (void)phase;
        (void)params;
    }
    virtual void hide(ScenePhase phase) { (void)phase; }
    virtual void destroy() {}

    // The back key while this is the current scene. Returns false when the scene does not take the back key
    // (the default), true when it does.
    virtual bool onBackListener() { return false; }
    // Every system event while this is the current scene, before the app's own handler.
    virtual void onSystemEvent(const SystemEvent& event) { (void)event; }

  private:
    friend class SceneManager;
    GroupPtr view_;
};

}  // namespace engine
