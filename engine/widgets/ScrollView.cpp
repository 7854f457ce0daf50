/*
 * Moves a content group up and down inside a clipped viewport, by finger or on a single timer. A
 * touch passes through beginDrag, dragTo and release; release hands the finger's speed to
 * startMotion, and tick then advances the motion until it rests. scrollToOffset shares the same
 * timer, with sliding_ telling tick which of the two it is running. A new movement cancels the
 * timer first and fills in its own state before startTicking.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Display.h"
#include "engine/runtime/Easing.h"
#include "engine/runtime/Runtime.h"

namespace engine {

std::shared_ptr<ScrollView> ScrollView::create(Runtime& runtime, const ScrollViewOptions& options) {
    auto view = std::make_shared<ScrollView>(runtime, options);
    std::weak_ptr<ScrollView> weak = view;
    // Set here because a weak pointer to the view exists only once make_shared has returned; a
    // strong one would make the view keep itself alive through its own callback.
    view->onTouch = [weak](const TouchEvent& e) {
        auto self = weak.lock();
        return self && self->handleTouch(e);
    };
    return view;
}

ScrollView::ScrollView(Runtime& runtime, const ScrollViewOptions& options)
    : runtime_(runtime), scrollHeight_(options.scrollHeight), bounce_(options.bounce) {
    // The background takes touches on the empty parts of the viewport and draws the optional fill.
    background_ = std::make_shared<RectShape>();
    background_->setAnchor(0, 0);
    background_->setFill(options.background ? *options.background : Paint{NoFill{}});
    Group::insert(background_);
    content_ = std::make_shared<Group>();
    Group::insert(content_);
    setFrame(options.frame);
}

ScrollView::~ScrollView() = default;

void ScrollView::setFrame(const Rect& frame) {
    setPosition(frame.x, frame.y);
    width_ = frame.width;
    height_ = frame.height;
    background_->setSize(width_, height_);
    setClip(Rect{0, 0, width_, height_});
}

double ScrollView::scrollHeight() const {
    if (scrollHeight_ > 0) return scrollHeight_;
    Rect b = content_->childrenBounds();
    return std::max(0.0, b.yMax());
}

void ScrollView::setScrollHeight(double h) {
    scrollHeight_ = std::max(0.0, h);
}

// A viewport of 400 over a height of 1000 gives min -600; over a height of 300, min is 0 and the
// content has nowhere to scroll.
ScrollRange ScrollView::range() const {
    return ScrollRange{std::min(0.0, height_ - scrollHeight()), 0, bounce_};
}

double ScrollView::contentOffset() const {
    return content_->y();
}

void ScrollView::setOffset(double offset) {
    content_->setY(offset);
}

void ScrollView::notify(ScrollPhase phase, std::string direction) {
    if (!listener) return;
    ScrollEvent e;
    e.phase = phase;
    e.direction = std::move(direction);
    e.offset = contentOffset();
    listener(e);
}

// The top is tested first, so content shorter than the viewport, where min and max are both 0,
// reports "down".
void ScrollView::noticeLimitIfAtEnd() {
    ScrollRange r = range();
    double p = contentOffset();
    if (p >= r.max) {
        notify(ScrollPhase::LimitReached, "down");
    } else if (p <= r.min) {
        notify(ScrollPhase::LimitReached, "up");
    }
}

// Leaves slideDone_ alone: tick ends the timer first and calls the callback afterwards.
void ScrollView::cancelTimer() {
    if (motionTimer_) runtime_.timers().cancel(motionTimer_);
    motionTimer_ = {};
    sliding_ = false;
}

// Drops the slide's callback without calling it, and content pulled past an end jumps to that end.
void ScrollView::stopMotion() {
    cancelTimer();
    slideDone_ = nullptr;
    setOffset(range().clamp(contentOffset()));
}

void ScrollView::releaseResources() {
    cancelTimer();
    slideDone_ = nullptr;
    listener = nullptr;
    Group::releaseResources();
}

// Covers flings and bounces only; a slide from scrollToOffset goes on, and the control may act on
// its touch.
bool ScrollView::catchMotion() {
    if (!moving() || sliding_) return false;
    stopMotion();
    return true;
}

bool ScrollView::wantsHandOver(const TouchEvent& e) {
    return std::fabs(e.y - e.yStart) > handOverDistance;
}

bool ScrollView::takeFocus(const TouchEvent& e) {
    runtime_.touches().handOver(e.id, this, e.time);
    return true;
}

bool ScrollView::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            beginDrag(e);
            break;
        case TouchPhase::Moved:
            // A second finger that comes down replaces touchId_, so the first one's later events
            // are ignored.
            if (dragging_ && e.id == touchId_) dragTo(e);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (dragging_ && e.id == touchId_) release(e);
            break;
    }
    return true;
}

void ScrollView::beginDrag(const TouchEvent& e) {
    // A finger on moving content catches it where it is (a bounced end stays pulled).
    cancelTimer();
    slideDone_ = nullptr;
    runtime_.touches().setFocus(this, e.id);
    dragging_ = true;
    touchId_ = e.id;
    dragStartY_ = e.y;
    double p = contentOffset();
    ScrollRange r = range();
    if (!r.contains(p) && r.bounce) {
        // Continue the rubber band from where it is: find the finger distance that gives this offset.
        double past = p - r.clamp(p);
        double h = height_ / 2;
        double d = std::min(std::fabs(past), h * 0.999);
        // The rubber band turned round: with a viewport of 400, h is 200, and a pull of 50 gives
        // (1 / 0.75 - 1) * 200 / 0.55, about 121 units of finger travel. The 0.999 above keeps the
        // divisor from reaching 0. Moving dragStartY_ by this much lets dragTo start from the same
        // pull, without a jump.
        double raw = (1 / (1 - d / h) - 1) * h / 0.55;
        dragStartY_ = e.y - (past < 0 ? -raw : raw);
        dragStartOffset_ = r.clamp(p);
    } else {
        dragStartOffset_ = r.clamp(p);
        setOffset(dragStartOffset_);
    }
    speed_.start(e.time, e.y);
    notify(ScrollPhase::Began);
}

void ScrollView::dragTo(const TouchEvent& e) {
    speed_.add(e.time, e.y);
    ScrollRange r = range();
    double wanted = dragStartOffset_ + (e.y - dragStartY_);
    double p = r.clamp(wanted);
    if (wanted != p && r.bounce) p += momentum::rubberBand(wanted - p, height_);
    setOffset(p);
    notify(ScrollPhase::Moved);
}

void ScrollView::release(const TouchEvent& e) {
    dragging_ = false;
    if (e.phase == TouchPhase::Ended) speed_.add(e.time, e.y);
    double v = speed_.atRelease(e.time);
    if (runtime_.touches().focus(e.id) == this) runtime_.touches().setFocus(nullptr, e.id);
    // Sent before startMotion, which may report a limit at once, so the listener hears Ended
    // before LimitReached.
    notify(ScrollPhase::Ended);
    startMotion(v);
}

void ScrollView::startMotion(double velocity) {
    cancelTimer();
    motion_ = Motion{contentOffset(), velocity};
    ScrollRange r = range();
    if (momentum::atRest(motion_, r)) {
        setOffset(r.clamp(contentOffset()));
        // Let go against an end, or pushed into it: the content is at its limit.
        if (velocity != 0 || !r.contains(motion_.offset)) noticeLimitIfAtEnd();
        return;
    }
    if (r.contains(motion_.offset) && !r.bounce) {
        // A fling into an end that does not give: stopped there already.
        bool intoTop = motion_.offset >= r.max && velocity > 0;
        bool intoEnd = motion_.offset <= r.min && velocity < 0;
        if (intoTop || intoEnd) {
            noticeLimitIfAtEnd();
            return;
        }
    }
    // Without this the first tick would count the time since an earlier motion's last tick and
    // jump ahead.
    lastTick_ = runtime_.now();
    startTicking();
}

void ScrollView::startTicking() {
    std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
    motionTimer_ = runtime_.timers().start(
        1000.0 / 60.0,
        [weak] {
            if (auto self = weak.lock()) self->tick();
        },
        Timers::forever);
}

void ScrollView::scrollToOffset(double offset, double timeMs, std::function<void()> done) {
    // The finger wins: a call during a drag is dropped, and its done is not called.
    if (dragging_) return;
    cancelTimer();
    double target = range().clamp(offset);
    if (timeMs <= 0) {
        setOffset(target);
        if (done) done();
        return;
    }
    sliding_ = true;
    slideFrom_ = contentOffset();
    slideTo_ = target;
    slideStart_ = runtime_.now();
    slideTime_ = timeMs;
    slideDone_ = std::move(done);
    startTicking();
}

void ScrollView::scrollToTop(double timeMs, std::function<void()> done) {
    scrollToOffset(0, timeMs, std::move(done));
}

void ScrollView::scrollToEnd(double timeMs, std::function<void()> done) {
    scrollToOffset(range().min, timeMs, std::move(done));
}

void ScrollView::tick() {
    double now = runtime_.now();
    if (sliding_) {
        // Halfway, at t = 0.5, outQuad gives 0.75, so a slide from 0 to -400 is at -300.
        double t = std::clamp((now - slideStart_) / slideTime_, 0.0, 1.0);
        setOffset(slideFrom_ + (slideTo_ - slideFrom_) * easing::outQuad(t));
        if (t >= 1) {
            // The timer and slideDone_ are cleared before the call, so done can start another
            // slide without it being cancelled here.
            cancelTimer();
            auto done = std::move(slideDone_);
            slideDone_ = nullptr;
            if (done) done();
        }
        return;
    }
    ScrollRange r = range();
    // Uses the real elapsed time, so a late tick moves the content further instead of slowing it
    // down.
    motion_ = momentum::advance(motion_, r, now - lastTick_);
    lastTick_ = now;
    setOffset(motion_.offset);
    if (!momentum::atRest(motion_, r)) return;
    cancelTimer();
    // A slide that runs out in the middle rests off the ends; one stopped by an end, or sprung back to
    // it, rests exactly on it.
    setOffset(r.clamp(motion_.offset));
    if (contentOffset() == r.max || contentOffset() == r.min) noticeLimitIfAtEnd();
}

}  // namespace engine
