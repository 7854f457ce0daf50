/*
 * Registers a factory for each of the app's five scenes under its name, so that the scene manager
 * can build a scene when it needs one. Each factory holds ctx by reference and passes it to the
 * scene, so ctx must outlive the manager's definitions and the scenes built from them.
 */
#include "scenes/sceneNames.h"

#include <memory>

#include "app/AppContext.h"
#include "scenes/overlayReminder.h"
#include "scenes/presentation.h"
#include "scenes/scene1.h"
#include "scenes/search.h"
#include "scenes/showquote.h"

namespace brioluz {

void defineScenes(AppContext& ctx) {
    engine::SceneManager& scenes = ctx.scenes();
    scenes.define(std::string(scene::presentation), [&ctx] { return std::make_unique<Presentation>(ctx); });
    scenes.define(std::string(scene::showquote), [&ctx] { return std::make_unique<ShowQuote>(ctx); });
    scenes.define(std::string(scene::scene1), [&ctx] { return std::make_unique<Scene1>(ctx); });
    scenes.define(std::string(scene::overlayReminder), [&ctx] { return std::make_unique<OverlayReminder>(ctx); });
    scenes.define(std::string(scene::search), [&ctx] { return std::make_unique<Search>(ctx); });
}

}  // namespace brioluz
