#pragma once
// Delivers fingers to the display tree. A touch goes front to back to the objects under the finger until a
// handler returns true or an object that swallows touches is reached; an object that holds a touch's focus
// gets every later phase of that touch wherever the finger goes. A short press that stays in place is also a
// tap, delivered the same way to tap handlers.

#include <map>
#include <memory>

#include "engine/display/Node.h"
#include "engine/input/TouchEvent.h"

namespace engine {

class TouchDispatcher {
  public:
    // How far (content units) a finger may wander and still tap, and how close in time and place two taps
    // must be to count as one double tap.
    static constexpr double tapSlop = 10;
    static constexpr double multiTapMs = 350;
    static constexpr double multiTapSlop = 30;

    explicit TouchDispatcher(const Group& root) : root_(root) {}

    // Each returns whether an object handled the phase.
    bool press(Point p, int id, double timeMs);
    bool move(Point p, int id, double timeMs);
    bool release(Point p, int id, double timeMs);
    // The system took the touch away (a call came in, the app was suspended).
    bool cancel(int id, double timeMs);
    void cancelAll(double timeMs);

    // Every later phase of touch `id` goes to `node` alone; nullptr gives the focus up.
    void setFocus(Node* node, int id);
    Node* focus(int id) const;
    // Gives touch `id` to `node` mid-touch (a list taking over from one of its rows): `node` takes the focus
    // and receives a began phase where the finger is now, so it goes on from there without a jump. The object
    // that had the focus gets nothing more of this touch.
    bool handOver(int id, Node* node, double timeMs);

    bool touching(int id) const { return touches_.count(id) != 0; }
    // Whether any finger is down.
    bool anyTouching() const { return !touches_.empty(); }

  private:
    struct Touch {
        Point start, last;
        double startTime = 0;
        bool strayed = false;  // went farther than tapSlop: no tap
        std::weak_ptr<Node> focus;
        bool hasFocus = false;
    };

    bool deliver(TouchPhase phase, Point p, int id, double timeMs);
    bool deliverTap(Point p, double timeMs);
    bool inTree(const Node* node) const;

    const Group& root_;
    std::map<int, Touch> touches_;
    Point lastTap_;
    double lastTapTime_ = -1e18;
    int lastTapCount_ = 0;
};

}  // namespace engine
