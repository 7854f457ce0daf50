/*
 * Switches between named scenes and drives the fade between them. gotoScene runs the first half of
 * a change at once and leaves a Fade record; update, called once per frame, moves the two
 * opacities, and finishFade runs the second half. The record holds names rather than pointers, so
 * a scene removed halfway is simply not found and skipped. Scene callbacks may call back into the
 * manager, so state is settled before they run and scenes are looked up again afterwards.
 */
#include "engine/scene/SceneManager.h"

#include <cstdio>

#include "engine/display/Display.h"

namespace engine {

// Scenes still alive take their views off the layer here, so the layer must outlive the manager.
SceneManager::~SceneManager() {
    removeAll();
}

// Defining a name again replaces its factory; a scene already made from the old one stays until it
// is removed.
void SceneManager::define(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

Scene* SceneManager::find(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

bool SceneManager::gotoScene(const std::string& name, SceneChange change) {
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        std::fprintf(stderr, "scenes: no scene named %s\n", name.c_str());
        return false;
    }
    // A change asked for during a fade: the running one ends first, so every scene gets both phases.
    if (fade_) finishFade();
    if (name == current_ && exists(name)) {
        std::fprintf(stderr, "scenes: %s is already on screen\n", name.c_str());
        return false;
    }
    // A scene is handed an object even when the caller passed null or an array.
    if (!change.params.is_object()) change.params = SceneParams::object();

    std::string from = current_;
    previous_ = current_;
    current_ = name;
    if (Scene* old = find(from)) old->hide(ScenePhase::Will);

    Scene* next = find(name);
    if (!next) {
        auto scene = factory->second();
        if (!scene) {
            std::fprintf(stderr, "scenes: the factory of %s made no scene\n", name.c_str());
            current_ = from;
            return false;
        }
        scene->view_ = newGroup(&layer_);
        scene->view_->setName(name);
        next = scene.get();
        // Stored before create runs, so that create can already find its own scene by name.
        scenes_[name] = std::move(scene);
        next->create(change.params);
        // create may have removed scenes, this one included, or gone on to another scene itself.
        next = find(name);
        // Still a success: the scene was made, and a nested gotoScene has left its own fade, which
        // must not be overwritten here.
        if (!next || current_ != name) return true;
    }
    Group& view = next->view();
    layer_.toFront(&view);
    view.setVisible(true);
    view.setAlpha(change.time > 0 ? 0.0 : 1.0);
    next->show(ScenePhase::Will, change.params);
    fade_ = Fade{from, name, clock_.now(), change.time, std::move(change.params)};
    return true;
}

void SceneManager::update() {
    if (!fade_) return;
    double elapsed = clock_.now() - fade_->start;
    // A time of 0 ends here too, which keeps the division below from dividing by zero.
    if (fade_->time <= 0 || elapsed >= fade_->time) {
        finishFade();
        return;
    }
    // With a time of 400 ms and 100 ms elapsed, t is 0.25: the new view gets 0.25 and the old one
    // 0.75.
    double t = elapsed / fade_->time;
    if (Scene* to = find(fade_->to)) to->view().setAlpha(t);
    if (Scene* from = find(fade_->from); from && fade_->from != fade_->to) from->view().setAlpha(1 - t);
}

void SceneManager::finishFade() {
    // The record is taken out first: a gotoScene made from hide or show would otherwise find the
    // fade still running and finish it a second time.
    Fade f = std::move(*fade_);
    fade_.reset();
    if (Scene* to = find(f.to)) to->view().setAlpha(1.0);
    if (Scene* from = find(f.from); from && f.from != f.to) {
        from->view().setVisible(false);
        from->view().setAlpha(1.0);
        from->hide(ScenePhase::Did);
    }
    // Looked up afresh because the hide above may have removed the scene.
    if (Scene* to = find(f.to)) to->show(ScenePhase::Did, f.params);
}

bool SceneManager::remove(const std::string& nameRef) {
    // A copy: the caller's string may be a key of the table erased below, or the current name.
    const std::string name = nameRef;
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return false;
    // Taken out of the table first: destroy may look scenes up.
    std::unique_ptr<Scene> scene = std::move(it->second);
    scenes_.erase(it);
    scene->destroy();
    if (scene->view_) scene->view_->removeSelf();
    if (current_ == name) current_.clear();
    return true;
}

void SceneManager::removeAll() {
    // Starts from the first entry each time, since a destroy may itself remove scenes and
    // invalidate a held iterator.
    while (!scenes_.empty())
        remove(scenes_.begin()->first);
}

nlohmann::json SceneManager::getVariable(const std::string& name) const {
    auto it = variables_.find(name);
    return it == variables_.end() ? nlohmann::json() : it->second;
}

void SceneManager::setVariable(const std::string& name, nlohmann::json value) {
    variables_[name] = std::move(value);
}

}  // namespace engine
