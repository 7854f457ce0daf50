/*
 * Plays a chain of three rotations on the icon, where the end of one starts the next and the last
 * one decides whether to begin again. The chain ends when the like is given, the viewer leaves the
 * screen or stopWobble is called.
 */
#include "screens/viewer/LikeButton.h"

#include "content/Links.h"

namespace brioluz {

namespace {
constexpr double kFirstDelayMs = 300;
constexpr double kRepeatDelayMs = 2000;
}  // namespace

LikeButton::LikeButton(AppContext& ctx, std::shared_ptr<engine::Picture> icon)
    : ctx_(ctx), icon_(std::move(icon)) {}

void LikeButton::startWobble() {
    // Must come first, as wobble returns at once while playing_ is false.
    playing_ = true;
    wobble(kFirstDelayMs);
}

// Left, right, and back to straight with an elastic settle; then again, while the viewer is on screen.
void LikeButton::wobble(double delayMs) {
    if (!icon_ || !playing_ || (liked && liked())) return;
    engine::Transitions& transitions = ctx_.runtime.transitions();
    transitions.cancel(icon_.get());
    // The steps are built last to first, because each earlier one captures the one that follows
    // it.
    engine::Animation back;
    back.time = 750;
    back.easing = engine::easing::outElastic;
    back.set("rotation", 0);
    back.onComplete = [this](engine::Node&) {
        if (!onScreen || onScreen()) {
            // A repeat takes 2000 + 500 + 300 + 750 = 3550 ms in all, wait included.
            wobble(kRepeatDelayMs);
        } else {
            stopWobble();
        }
    };
    engine::Animation right;
    right.time = 300;
    right.easing = engine::easing::outCirc;
    right.set("rotation", 20);
    right.onComplete = [this, back](engine::Node&) { ctx_.runtime.transitions().to(icon_, back); };
    engine::Animation left;
    left.delay = delayMs;
    left.time = 500;
    left.easing = engine::easing::outCirc;
    left.set("rotation", -20);
    left.onComplete = [this, right](engine::Node&) { ctx_.runtime.transitions().to(icon_, right); };
    transitions.to(icon_, left);
}

void LikeButton::stopWobble() {
    playing_ = false;
    if (!icon_) return;
    ctx_.runtime.transitions().cancel(icon_.get());
    icon_->setRotation(0);
}

void LikeButton::press() {
    // Recorded before the page is opened, and also when there is no URL service.
    ctx_.session.likedMakerPage = 1;
    if (auto* urls = ctx_.services().urls) urls->openUrl(links::kMakerPage);
}

}  // namespace brioluz
