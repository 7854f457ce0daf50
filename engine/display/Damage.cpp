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

Rect boundingBox(const std::vector<Rect>& rects) {
    Rect box = Rect::nothing();
    for (const Rect& r : rects)
        box = box.united(r);
    return box;
}

std::uint64_t nextEpoch() {
    static std::uint64_t epoch = 0;
    return ++epoch;
}

}  // namespace

Damage::Damage() : epoch_(nextEpoch()) {}

void Damage::add(const Rect& contentRect) {
    if (whole_ || contentRect.width < 0 || contentRect.height < 0) return;
    if (rects_.size() >= kMaxRects) {
        Rect box = boundingBox(rects_).united(contentRect);
        rects_.assign(1, box);
        return;
    }
    rects_.push_back(contentRect);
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
        taken.rects = std::move(rects_);
        for (const auto& weak : changed_) {
            std::shared_ptr<const Node> node = weak.lock();
            if (!node || !under(*node, root)) continue;
            taken.rects.push_back(node->clippedContentBounds());
        }
    }
    whole_ = false;
    rects_.clear();
    changed_.clear();
    epoch_ = nextEpoch();
    return taken;
}

}  // namespace engine
