#include "scenes/sceneNames.h"

#include <memory>

#include "app/AppContext.h"
#include "scenes/placeholderScene.h"
#include "scenes/presentation.h"

namespace brioluz {

void defineScenes(AppContext& ctx) {
    engine::SceneManager& scenes = ctx.scenes();
    scenes.define(std::string(scene::presentation), [&ctx] { return std::make_unique<Presentation>(ctx); });
    for (std::string_view name : {scene::scene1, scene::showquote, scene::search, scene::overlayReminder}) {
        scenes.define(std::string(name),
                      [&ctx, name] { return std::make_unique<PlaceholderScene>(ctx, std::string(name)); });
    }
}

}  // namespace brioluz
