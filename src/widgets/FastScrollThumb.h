#pragma once
// The large translucent thumb at the right edge of a long list. It shows while the list is touched or
// moving, follows the scroll position (a fling included), fades away a second after, and can be
// dragged to scroll the list fast. While fully transparent it takes no touches. The owner feeds it the
// list's events and keeps its two heights up to date.

#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/ScrollView.h"
#include "widgets/ThumbGeometry.h"

namespace brioluz {

enum class ListPhase { Began, Moved, Ended };
// The direction a list reports on hitting an end: "down" at its top, "up" at its bottom.
enum class LimitDirection { Up, Down };

// What the thumb needs of its list.
struct ThumbList {
    std::function<double()> contentOffset;
    std::function<void(double)> scrollTo;  // at once, without animation
};

// A full-width list filling the screen below the navigation bar (whose status band is `band` high),
// as the long lists with a thumb lie; `top` is where it starts.
struct ListUnderBar {
    engine::ScrollViewPtr list;
    double top = 0;
};
ListUnderBar newListUnderBar(engine::Runtime& runtime, double band);

// The hooks of a scroll view, held weakly so the thumb never keeps its list alive.
ThumbList thumbListOf(const std::shared_ptr<engine::ScrollView>& list);

class FastScrollThumb {
  public:
    static constexpr double kWidth = 50;
    static constexpr double kHeight = 168;

    // Over `parent`, its top level with `listTop`, its right edge 5 left of the screen's right edge.
    FastScrollThumb(engine::Runtime& runtime, engine::Group& parent, double listTop, ThumbList list);
    ~FastScrollThumb();
    FastScrollThumb(const FastScrollThumb&) = delete;
    FastScrollThumb& operator=(const FastScrollThumb&) = delete;

    void setScrollHeights(double scrollH, double scrollH2);
    const ThumbGeometry& geometry() const { return geometry_; }
    const engine::GroupPtr& node() const { return thumb_; }

    void onListEvent(ListPhase phase);
    void onLimitReached(LimitDirection direction);
    // One of the list's scroll events, as the list reports it.
    void follow(const engine::ScrollEvent& event);
    // Shows the thumb at the top of its travel for a second, then fades it out.
    void flash();

  private:
    bool onTouch(const engine::TouchEvent& e);
    void stopAnimation();
    void fadeIn();
    void fadeOutLater();
    void stopTracking();

    engine::Runtime& runtime_;
    ThumbList list_;
    ThumbGeometry geometry_;
    engine::GroupPtr thumb_;
    engine::TimerHandle myTimer_;
    double trackedOffset_ = 0;
    double myOffsetY_ = 0;
};

}  // namespace brioluz
