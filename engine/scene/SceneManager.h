#pragma once
// Scenes by name, shown one at a time with a cross-fade. Going to a scene runs, in this order: the old
// scene's hide(Will), the new scene's create (first time only) and show(Will); then the fade (the new view's
// opacity from 0 to 1 while the old one's goes from 1 to 0, linearly); then, from the frame loop, the old
// scene's hide(Did) (its view is hidden) and the new scene's show(Did). A fade of 0 ms ends on the next
// frame.
//
// Also the process-wide table of shared variables, which outlives scene changes but not the process.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "engine/runtime/RunClock.h"
#include "engine/scene/Scene.h"

namespace engine {

struct SceneChange {
    double time = 0;  // cross-fade, ms
    SceneParams params = SceneParams::object();
};

class SceneManager {
  public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Group& layer, const RunClock& clock) : layer_(layer), clock_(clock) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Makes a scene name known; the factory runs when the scene is first gone to (and again after removal).
    void define(const std::string& name, Factory factory);
    bool defined(const std::string& name) const { return factories_.count(name) != 0; }

    // False (one console line) for an unknown name, or the scene already on screen.
    bool gotoScene(const std::string& name, SceneChange change = {});

    const std::string& currentName() const { return current_; }
    const std::string& previousName() const { return previous_; }
    Scene* current() const { return find(current_); }
    // The scene if it exists (created and not removed), else nullptr.
    Scene* find(const std::string& name) const;
    bool exists(const std::string& name) const { return find(name) != nullptr; }
    // Runs the scene's destroy and frees its view. False when it does not exist.
    bool remove(const std::string& name);
    void removeAll();

    // A cross-fade is running (its did phases are still to come).
    bool changing() const { return fade_.has_value(); }
    // The frame loop's step: moves the cross-fade on and ends it when its time is up.
    void update();

    // Shared variables; an absent name reads as null.
    nlohmann::json getVariable(const std::string& name) const;
    void setVariable(const std::string& name, nlohmann::json value);
    bool hasVariable(const std::string& name) const { return variables_.count(name) != 0; }

  private:
    struct Fade {
        std::string from, to;
        double start = 0, time = 0;
        SceneParams params;
    };
    void finishFade();

    Group& layer_;
    const RunClock& clock_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::string current_, previous_;
    std::optional<Fade> fade_;
    std::map<std::string, nlohmann::json> variables_;
};

}  // namespace engine
