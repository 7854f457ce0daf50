#pragma once
// A vertical scroll view: a clipped viewport holding a content group that the finger drags, flings (the
// content slides on and slows down) and, with bounce, pulls past either end. The owner puts its objects in
// content(), says how tall the scrollable content is (or lets the content's own bounds decide), and hears
// the touch phases and the limit notices. A control inside the content that holds the touch gives it to the
// view with takeFocus once the finger has moved far enough vertically (handOverDistance).
//
//     auto list = ScrollView::create(runtime, {.frame = {0, top, width, height}, .bounce = false});
//     layer->insert(list);
//     list->content().insert(row);
//     row->onTouch = [&](const TouchEvent& e) {
//         if (e.phase == TouchPhase::Moved && ScrollView::wantsHandOver(e)) return list->takeFocus(e);
//         ...
//     };

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Paint.h"
#include "engine/display/Shapes.h"
#include "engine/runtime/Timers.h"
#include "engine/widgets/FingerSpeed.h"
#include "engine/widgets/Momentum.h"

namespace engine {

class Runtime;

enum class ScrollPhase { Began, Moved, Ended, LimitReached };

struct ScrollEvent {
    ScrollPhase phase = ScrollPhase::Began;
    // For LimitReached: "down" when the content came to its top (it was moving down), "up" at the end.
    std::string direction;
    double offset = 0;  // the content offset after the change
};

struct ScrollViewOptions {
    Rect frame{};  // left, top, width and height of the viewport in the parent's coordinates
    bool bounce = true;
    // Transparent unless set.
    std::optional<Paint> background{};
    // 0: the content's own drawn bottom decides.
    double scrollHeight = 0;
};

class ScrollView : public Group {
  public:
    // How far (units, vertically) a finger must move on a control before the control hands the touch over.
    static constexpr double handOverDistance = 10;

    static std::shared_ptr<ScrollView> create(Runtime& runtime, const ScrollViewOptions& options);
    ScrollView(Runtime& runtime, const ScrollViewOptions& options);
    ~ScrollView() override;

    // Where the owner's objects go; y 0 is the top of the content.
    Group& content() const { return *content_; }
    const GroupPtr& contentGroup() const { return content_; }

    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }
    // Moves and resizes the viewport (left, top, width, height in the parent's coordinates).
    void setFrame(const Rect& frame);

    // The scrollable height: the set one, or the content's drawn bottom when none is set (0).
    double scrollHeight() const;
    void setScrollHeight(double h);
    bool bounce() const { return bounce_; }
    void setBounce(bool b) { bounce_ = b; }
    // The offsets the content may rest at: from -(scrollHeight - viewHeight) (or 0) up to 0.
    ScrollRange range() const;

    // The content's vertical offset: 0 at the top, negative further down (past 0 while bounced).
    double contentOffset() const;
    // Moves the content to an offset, kept inside the range: at once (timeMs 0) or sliding over timeMs;
    // `done` runs when it arrives. A touch on the view stops the slide.
    void scrollToOffset(double offset, double timeMs = 0, std::function<void()> done = {});
    void scrollToTop(double timeMs = 0, std::function<void()> done = {});
    void scrollToEnd(double timeMs = 0, std::function<void()> done = {});
    // Ends a fling, a bounce or a slide where the content is now (kept inside the range).
    void stopMotion();
    bool moving() const { return static_cast<bool>(motionTimer_); }

    // For a control inside the content, when a finger comes down on it: a list that is still sliding stops
    // there, as a phone's list does, and the control should not act on this touch (true). False when the
    // list stood still.
    bool catchMotion();

    // Whether a control's touch has moved far enough vertically to belong to the view.
    static bool wantsHandOver(const TouchEvent& e);
    // Called by a control inside the content with its touch event: the view takes the touch from where
    // the finger is now and scrolls from there without a jump. Returns true (the event is handled).
    bool takeFocus(const TouchEvent& e);

    // Touch phases on the view and limit notices.
    std::function<void(const ScrollEvent&)> listener;

    void releaseResources() override;

  private:
    bool handleTouch(const TouchEvent& e);
    void beginDrag(const TouchEvent& e);
    void dragTo(const TouchEvent& e);
    void release(const TouchEvent& e);
    void startMotion(double velocity);
    void tick();
    void setOffset(double offset);
    void notify(ScrollPhase phase, std::string direction = {});
    void noticeLimitIfAtEnd();
    void cancelTimer();

    void startTicking();

    Runtime& runtime_;
    GroupPtr content_;
    std::shared_ptr<RectShape> background_;
    double width_ = 0, height_ = 0;
    double scrollHeight_ = 0;
    bool bounce_ = true;

    // Dragging: the finger's y and the offset when the drag began, with recent samples for the speed.
    bool dragging_ = false;
    int touchId_ = 0;
    double dragStartY_ = 0, dragStartOffset_ = 0;
    FingerSpeed speed_;

    // Moving on its own: a fling or bounce (velocity) or a timed slide to a target.
    TimerHandle motionTimer_;
    Motion motion_;
    double lastTick_ = 0;
    bool sliding_ = false;
    double slideFrom_ = 0, slideTo_ = 0, slideStart_ = 0, slideTime_ = 0;
    std::function<void()> slideDone_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
