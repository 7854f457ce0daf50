/*
 * Keeps a thumb and a list in step from both sides. List events come in through follow(), and the
 * geometry turns the list's offset into a y; a drag runs the other way, from a y to an offset
 * handed to the list. The fades and the catch-up move are transitions on the same group, so a
 * cancel precedes each new fade. After a scroll ends, a timer goes on reading the offset until the
 * list rests.
 */
#include "widgets/FastScrollThumb.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "look/Typography.h"
#include "widgets/BarLayout.h"

namespace brioluz {

namespace {
constexpr double kFadeMs = 300;
constexpr double kRestMs = 1000;
constexpr double kCatchUpMs = 100;
constexpr double kTrackMs = 20;
constexpr double kRightGap = 5;
constexpr double kTint = 0.3;
}  // namespace

FastScrollThumb::FastScrollThumb(engine::Runtime& runtime, engine::Group& parent, double listTop,
                                 ThumbList list)
    : runtime_(runtime), list_(std::move(list)) {
    const ScreenBox screen = ScreenBox::of(runtime.stage());
    geometry_.myHeight = kHeight;
    // The group's y is its centre, hence the half height: a listTop of 80 puts the top of the
    // travel at 164.
    geometry_.myY = listTop + kHeight / 2;
    // The group's origin is the thumb's right edge and centre line; the picture carries the tint.
    thumb_ = engine::newGroup(&parent);
    thumb_->setName("thumb");
    thumb_->setPosition(screen.right() - kRightGap, geometry_.myY);
    if (auto p = engine::newPicture(thumb_.get(), "assets/thumb2.png", -kWidth / 2, 0, kWidth, kHeight)) {
        // The tint sits on the picture because the fades move the group's own alpha between 0 and
        // 1; a fully shown thumb is thus drawn at 0.3.
        p->setAlpha(kTint);
    } else {
        // Without the picture the thumb is a plain pill, so it can still be seen and grabbed.
        auto pill = engine::newRoundedRect(thumb_.get(), -kWidth / 2, 0, kWidth, kHeight, kWidth / 2);
        pill->setFillColor(engine::Color(1, kTint));
    }
    thumb_->setAlpha(0);
    thumb_->onTouch = [this](const engine::TouchEvent& e) { return onTouch(e); };
}

FastScrollThumb::~FastScrollThumb() {
    // The timer callback and the touch handler capture this, and the group can outlive this object
    // through node(), so both are detached here.
    stopTracking();
    runtime_.transitions().cancel(thumb_.get());
    thumb_->onTouch = nullptr;
}

void FastScrollThumb::setScrollHeights(double scrollH, double scrollH2) {
    geometry_.scrollH = scrollH;
    geometry_.scrollH2 = scrollH2;
}

void FastScrollThumb::stopAnimation() {
    runtime_.transitions().cancel(thumb_.get());
}

void FastScrollThumb::fadeIn() {
    engine::Animation a;
    a.time = kFadeMs;
    a.set("alpha", 1);
    runtime_.transitions().to(thumb_, a);
}

void FastScrollThumb::fadeOutLater() {
    engine::Animation a;
    // The delay counts from this call, so the thumb is gone 1300 ms later unless a cancel comes
    // first.
    a.delay = kRestMs;
    a.time = kFadeMs;
    a.set("alpha", 0);
    runtime_.transitions().to(thumb_, a);
}

void FastScrollThumb::stopTracking() {
    if (myTimer_) runtime_.timers().cancel(myTimer_);
    myTimer_ = {};
}

void FastScrollThumb::onListEvent(ListPhase phase) {
    const double p = list_.contentOffset ? list_.contentOffset() : 0;
    const ThumbGeometry& g = geometry_;
    switch (phase) {
        case ListPhase::Began: {
            stopAnimation();
            fadeIn();
            stopTracking();
            const double y = g.positionFor(p);
            if (g.inRange(p) && thumb_->y() != y) {
                engine::Animation a;
                a.time = kCatchUpMs;
                a.set("y", y);
                // An interrupted catch-up jumps to its target instead of stopping half way.
                a.onCancel = [y](engine::Node& n) { n.setY(y); };
                runtime_.transitions().to(thumb_, a);
            }
            break;
        }
        case ListPhase::Moved:
            // Out of range, an offset above 0 parks the thumb at the top and any other at the
            // bottom; a thumb that cannot move stays at the top.
            if (g.inRange(p)) {
                // The cancel comes first because the catch-up's onCancel sets y too, and the live
                // position has to be the last one written.
                stopAnimation();
                thumb_->setAlpha(1);
                thumb_->setY(g.positionFor(p));
            } else if (p > 0) {
                thumb_->setY(g.myY);
            } else {
                thumb_->setY(g.movable() ? g.bottom() : g.myY);
            }
            break;
        case ListPhase::Ended:
            stopAnimation();
            fadeOutLater();
            stopTracking();
            trackedOffset_ = p;
            // Every 20 ms the offset is compared with the last one seen, so a fling carries the
            // thumb along. The first tick that finds it unchanged or out of range ends the
            // tracking.
            myTimer_ = runtime_.timers().start(
                kTrackMs,
                [this] {
                    const double now = list_.contentOffset ? list_.contentOffset() : 0;
                    if (now != trackedOffset_ && geometry_.inRange(now)) {
                        thumb_->setY(geometry_.positionFor(now));
                        trackedOffset_ = now;
                    } else {
                        stopTracking();
                    }
                },
                engine::Timers::forever);
            break;
    }
}

ListUnderBar newListUnderBar(engine::Runtime& runtime, double band) {
    const ScreenBox screen = ScreenBox::of(runtime.stage());
    const double top = screen.top + band + fonts::kToolBarHeight;
    // The list takes the height left under the bar: with a screen top of 0, a height of 800, a
    // band of 24 and a bar of 50, it starts at 74 and is 726 high.
    return {engine::ScrollView::create(
                runtime, {.frame = {screen.left, top, screen.width, screen.top + screen.height - top},
                          .bounce = false,
                          .background = std::nullopt,
                          .scrollHeight = 0}),
            top};
}

ThumbList thumbListOf(const std::shared_ptr<engine::ScrollView>& list) {
    std::weak_ptr<engine::ScrollView> weak = list;
    ThumbList hooks;
    // Once the list is gone the offset reads 0 and scrollTo does nothing.
    hooks.contentOffset = [weak] {
        auto l = weak.lock();
        return l ? l->contentOffset() : 0.0;
    };
    hooks.scrollTo = [weak](double p) {
        if (auto l = weak.lock()) l->scrollToOffset(p);
    };
    return hooks;
}

void FastScrollThumb::follow(const engine::ScrollEvent& event) {
    switch (event.phase) {
        case engine::ScrollPhase::Began:
            return onListEvent(ListPhase::Began);
        case engine::ScrollPhase::Moved:
            return onListEvent(ListPhase::Moved);
        case engine::ScrollPhase::Ended:
            return onListEvent(ListPhase::Ended);
        case engine::ScrollPhase::LimitReached:
            return onLimitReached(event.direction == "up" ? LimitDirection::Up : LimitDirection::Down);
    }
}

void FastScrollThumb::onLimitReached(LimitDirection direction) {
    stopAnimation();
    fadeOutLater();
    const bool atTop = direction == LimitDirection::Down || !geometry_.movable();
    thumb_->setY(atTop ? geometry_.myY : geometry_.bottom());
}

void FastScrollThumb::flash() {
    // Cancelled before y and alpha are set, so a running catch-up or fade cannot overwrite them.
    stopAnimation();
    thumb_->setY(geometry_.myY);
    thumb_->setAlpha(1);
    fadeOutLater();
}

bool FastScrollThumb::onTouch(const engine::TouchEvent& e) {
    engine::TouchDispatcher& touches = runtime_.touches();
    const bool focused = touches.focus(e.id) == thumb_.get();
    switch (e.phase) {
        case engine::TouchPhase::Began:
            touches.setFocus(thumb_.get(), e.id);
            stopAnimation();
            fadeIn();
            // Keeps the grabbed point under the finger: a thumb at 300 touched at 320 stores -20,
            // and a finger at 350 then puts it at 330.
            myOffsetY_ = thumb_->y() - e.y;
            break;
        case engine::TouchPhase::Moved:
            if (focused && geometry_.movable()) {
                const double y = std::clamp(e.y + myOffsetY_, geometry_.myY, geometry_.bottom());
                thumb_->setY(y);
                // The offset comes from the clamped y, so dragging past an end asks for nothing
                // beyond it.
                if (list_.scrollTo) list_.scrollTo(geometry_.offsetFor(y));
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            if (focused) {
                touches.setFocus(nullptr, e.id);
                stopAnimation();
                fadeOutLater();
            }
            break;
    }
    return true;
}

}  // namespace brioluz
