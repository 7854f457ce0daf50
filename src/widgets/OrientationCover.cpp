/*
 * Covers the screen with a square and a picture while the visible area is wider than it is high.
 * Each resize schedules check() 50 ms later, which shows or hides the cover through alpha alone;
 * layOut() then refits both shapes to the stage, at once in landscape and after another 50 ms in
 * portrait.
 */
#include "widgets/OrientationCover.h"

#include <algorithm>

#include "engine/display/Display.h"

namespace brioluz {

namespace {
constexpr double kCheckDelayMs = 50;
}

OrientationCover::OrientationCover(engine::Runtime& runtime) : runtime_(runtime) {
    engine::Stage& stage = runtime.stage();
    engine::Group& overlay = stage.overlay();
    rect_ = engine::newRect(&overlay, stage.contentCenterX(), stage.contentCenterY(), 1, 1);
    rect_->setFillColor(engine::Color(0.12941));
    rect_->setAlpha(0);
    rect_->setName("orientationCover");
    // The rectangle stays in the overlay even when hidden, so it claims touches and taps only
    // while visible; otherwise it would block the app in portrait.
    rect_->onTouch = [this](const engine::TouchEvent&) { return rect_->alpha() > 0; };
    rect_->onTap = [this](const engine::TapEvent&) { return rect_->alpha() > 0; };
    picture_ = engine::newPicture(&overlay, "assets/orientationImg.png", stage.contentCenterX(),
                                  stage.contentCenterY(), 200, 200);
    if (picture_) picture_->setAlpha(0);
    resizeListener_ = runtime.addResizeListener(
        [this](const engine::ResizeEvent&) { runtime_.timers().start(kCheckDelayMs, [this] { check(); }); });
}

OrientationCover::~OrientationCover() {
    runtime_.removeResizeListener(resizeListener_);
    if (rect_) rect_->removeSelf();
    if (picture_) picture_->removeSelf();
}

bool OrientationCover::landscape() const {
    const engine::Stage& stage = runtime_.stage();
    return stage.visibleWidth() > stage.visibleHeight();
}

void OrientationCover::check() {
    if (!landscape()) {
        rect_->setAlpha(0);
        if (picture_) picture_->setAlpha(0);
        // Runs on every check that finds portrait, even if the cover was not showing;
        // afterPortrait follows 50 ms later, just before the new layout.
        if (onPortrait) onPortrait();
        runtime_.timers().start(kCheckDelayMs, [this] {
            if (afterPortrait) afterPortrait();
            layOut();
        });
        return;
    }
    // Above every scene and overlay, and under the alerts only.
    rect_->toFront();
    if (picture_) picture_->toFront();
    rect_->setAlpha(1);
    if (picture_) picture_->setAlpha(1);
    layOut();
}

void OrientationCover::layOut() {
    const engine::Stage& stage = runtime_.stage();
    const double longer = std::max(stage.visibleWidth(), stage.visibleHeight());
    const double shorter = std::min(stage.visibleWidth(), stage.visibleHeight());
    rect_->setPosition(stage.contentCenterX(), stage.contentCenterY());
    // A square on the longer side covers either orientation: a visible area of 800 by 360 gives an
    // 800 square and a 360 picture.
    rect_->setSize(longer, longer);
    if (picture_) {
        picture_->setPosition(stage.contentCenterX(), stage.contentCenterY());
        picture_->setSize(shorter, shorter);
    }
}

}  // namespace brioluz
