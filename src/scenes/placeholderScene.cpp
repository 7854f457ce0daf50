/*
 * Draws a plain full-screen panel with the scene's name and, below it, the parameters of the
 * latest showing as JSON text. create builds the objects once, with the lower text empty, and show
 * fills that text each time the scene is about to appear. Once the scene is fully on screen, show
 * only deals with dropping the splash scene.
 */
#include "scenes/placeholderScene.h"

#include "engine/display/Display.h"
#include "scenes/sceneNames.h"

namespace brioluz {

void PlaceholderScene::create(const engine::SceneParams&) {
    engine::Stage& stage = ctx_.runtime.stage();
    auto backdrop = engine::newRect(&view(), stage.contentCenterX(), stage.contentCenterY(),
                                    stage.visibleWidth(), stage.visibleHeight());
    backdrop->setFillColor(ctx_.c.greenDark);
    engine::newText(&view(), {.text = name_,
                              .x = stage.contentCenterX(),
                              .y = stage.contentCenterY() - 40,
                              .font = "Roboto-Medium.ttf",
                              .fontSize = 32,
                              .align = engine::TextAlign::Center});
    params_ = engine::newText(&view(), {.text = "",
                                        .x = stage.contentCenterX(),
                                        .y = stage.contentCenterY() + 20,
                                        .width = stage.visibleWidth() - 48,
                                        .fontSize = 22,
                                        .align = engine::TextAlign::Center});
    // The text is kept in params_ because show writes to it, so create has to run before the first
    // show.
    params_->setName("sceneParams");
}

void PlaceholderScene::show(engine::ScenePhase phase, const engine::SceneParams& params) {
    if (phase == engine::ScenePhase::Did) {
        // The home list comes straight after the splash, which is not needed again.
        if (name_ == scene::scene1 && ctx_.scenes().previousName() == scene::presentation) {
            ctx_.scenes().remove(std::string(scene::presentation));
        }
        // The Did phase stops here, so the text and the flag below are set before the scene is
        // fully visible.
        return;
    }
    params_->setText(params.dump());
    if (name_ == scene::showquote) ctx_.visiteShowquote = true;
}

}  // namespace brioluz
