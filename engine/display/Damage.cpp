/*
 * Collects what must be drawn again between two frames and hands it over in one go. Rectangles and
 * weak references to changed objects pile up until take(), which adds the objects' present places
 * and empties everything for the next frame. Once the damage is whole, further additions are
 * ignored until then.
 */
#include "engine/display/Damage.h"

#include "engine/display/Group.h"

namespace engine {

namespace {

bool under(const Node& node, const Node& root) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (n == &root) return true;
    }
    return false;
}

// The box of every area; limited only where all of them are, by the box of their limits.
Damage::Area boundingBox(const std::vector<Damage::Area>& areas) {
    Damage::Area box{Rect::nothing(), Rect::nothing()};
    for (const Damage::Area& a : areas) {
        box.rect = box.rect.united(a.rect);
        if (!a.limit) {
            // One area without a limit leaves the box without one, and later areas cannot bring it
            // back.
            box.limit.reset();
        } else if (box.limit) {
            box.limit = box.limit->united(*a.limit);
        }
    }
    return box;
}

std::uint64_t nextEpoch() {
    static std::uint64_t epoch = 0;
    return ++epoch;
}

}  // namespace

Damage::Damage() : epoch_(nextEpoch()) {}

std::optional<Rect> clipLimitOf(const Node& node) {
    std::optional<Rect> limit;
    for (const Group* g = node.parent(); g; g = g->parent()) {
        if (!g->clip()) continue;
        // A rotated clip becomes the upright box around it, so the limit may be larger than what
        // shows.
        const Rect c = g->contentTransform().apply(*g->clip());
        limit = limit ? limit->intersected(c) : c;
    }
    return limit;
}

void Damage::add(const Rect& contentRect, const std::optional<Rect>& limit) {
    if (whole_ || contentRect.width < 0 || contentRect.height < 0) return;
    rects_.push_back({contentRect, limit});
    // The 65th rectangle folds all of them into one box, and the count goes on from 1.
    if (rects_.size() > kMaxRects) rects_.assign(1, boundingBox(rects_));
}

void Damage::addObject(const std::shared_ptr<const Node>& node) {
    if (whole_ || !node) return;
    if (changed_.size() >= kMaxObjects) return addWhole();
    changed_.push_back(node);
}

void Damage::addWhole() {
    whole_ = true;
    rects_.clear();
    changed_.clear();
}

Damage::Taken Damage::take(const Node& root) {
    Taken taken;
    taken.whole = whole_;
    if (!whole_) {
        taken.areas = std::move(rects_);
        for (const auto& weak : changed_) {
            std::shared_ptr<const Node> node = weak.lock();
            // An object destroyed or taken out of this tree has no new place to draw.
            if (!node || !under(*node, root)) continue;
            taken.areas.push_back({node->clippedContentBounds(), clipLimitOf(*node)});
        }
    }
    whole_ = false;
    rects_.clear();
    changed_.clear();
    epoch_ = nextEpoch();
    return taken;
}

}  // namespace engine
