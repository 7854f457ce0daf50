#pragma once
// What changed on a display tree since its last frame, so the renderer draws only there. A change to an
// object notes the rectangle it covered before (content coordinates, cut to the clips of the groups it lies
// in) and the object itself; when the frame is drawn, the places where the noted objects are now are added.
// An object is noted once a frame, at its first change, which is when its old place is still what the screen
// shows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Geometry.h"

namespace engine {

class Node;

class Damage {
  public:
    // Past these, the frame is simply drawn whole: a burst of changes costs no more than a full frame.
    static constexpr std::size_t kMaxRects = 64;
    static constexpr std::size_t kMaxObjects = 2048;

    Damage();
    // A new number, unique in the process, every time the damage is taken: objects compare it to know
    // whether they were noted this frame.
    std::uint64_t epoch() const { return epoch_; }
    bool whole() const { return whole_; }
    bool empty() const { return !whole_ && rects_.empty() && changed_.empty(); }

    // A rectangle that must be drawn again, and the clip of the groups its object lies in (content
    // coordinates), past which nothing of it shows: none when no group clips it.
    void add(const Rect& contentRect, const std::optional<Rect>& limit = std::nullopt);
    // An object whose place at the next frame must be drawn too.
    void addObject(const std::shared_ptr<const Node>& node);
    // Everything must be drawn (the screen changed size, the fonts changed).
    void addWhole();

    struct Area {
        Rect rect;                  // content coordinates
        std::optional<Rect> limit;  // what of it can show at all (the margin around it stops there too)
    };
    struct Taken {
        bool whole = false;
        std::vector<Area> areas;
    };
    // What to draw for the next frame of `root`: the noted rectangles and the current places of the noted
    // objects still under it. Starts the next frame's damage.
    Taken take(const Node& root);

  private:
    std::uint64_t epoch_;
    bool whole_ = false;
    std::vector<Area> rects_;
    std::vector<std::weak_ptr<const Node>> changed_;
};

// The clips of the groups a node lies in, as one content rectangle; none when no group clips it.
std::optional<Rect> clipLimitOf(const Node& node);

}  // namespace engine
