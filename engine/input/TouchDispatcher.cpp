#include "engine/input/TouchDispatcher.h"

#include <cmath>
#include <vector>

#include "engine/display/HitTest.h"

namespace engine {

namespace {

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Handlers may remove objects from the tree; holding them keeps the rest of the walk valid.
std::vector<NodePtr> holdAll(const std::vector<Node*>& nodes) {
    std::vector<NodePtr> held;
    held.reserve(nodes.size());
    for (Node* n : nodes)
        if (auto p = n->weak_from_this().lock()) held.push_back(std::move(p));
    return held;
}

}  // namespace

bool TouchDispatcher::inTree(const Node* node) const {
    for (const Node* n = node; n; n = n->parent())
        if (n == &root_) return true;
    return false;
}

bool TouchDispatcher::press(Point p, int id, double timeMs) {
    // A press on a finger already down means its release was lost; end that touch first.
    if (touches_.count(id)) cancel(id, timeMs);
    Touch& t = touches_[id];
    t.start = t.last = p;
    t.startTime = timeMs;
    return deliver(TouchPhase::Began, p, id, timeMs);
}

bool TouchDispatcher::move(Point p, int id, double timeMs) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    it->second.last = p;
    if (distance(p, it->second.start) > tapSlop) it->second.strayed = true;
    return deliver(TouchPhase::Moved, p, id, timeMs);
}

bool TouchDispatcher::release(Point p, int id, double timeMs) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    it->second.last = p;
    bool tap = !it->second.strayed && distance(p, it->second.start) <= tapSlop;
    bool handled = deliver(TouchPhase::Ended, p, id, timeMs);
    touches_.erase(id);
    if (tap) handled = deliverTap(p, timeMs) || handled;
    return handled;
}

bool TouchDispatcher::cancel(int id, double timeMs) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    bool handled = deliver(TouchPhase::Cancelled, it->second.last, id, timeMs);
    touches_.erase(id);
    return handled;
}

void TouchDispatcher::cancelAll(double timeMs) {
    std::vector<int> ids;
    for (const auto& [id, t] : touches_)
        ids.push_back(id);
    for (int id : ids)
        cancel(id, timeMs);
}

void TouchDispatcher::setFocus(Node* node, int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.focus = node ? node->weak_from_this() : std::weak_ptr<Node>{};
    it->second.hasFocus = node != nullptr;
}

Node* TouchDispatcher::focus(int id) const {
    auto it = touches_.find(id);
    if (it == touches_.end() || !it->second.hasFocus) return nullptr;
    auto n = it->second.focus.lock();
    return n && inTree(n.get()) ? n.get() : nullptr;
}

bool TouchDispatcher::handOver(int id, Node* node, double timeMs) {
    auto it = touches_.find(id);
    if (it == touches_.end() || !node) return false;
    setFocus(node, id);
    // The new owner starts from where the finger is, as if it had just gone down there.
    it->second.start = it->second.last;
    it->second.strayed = true;  // a touch that was handed over is a drag, never a tap
    return deliver(TouchPhase::Began, it->second.last, id, timeMs);
}

bool TouchDispatcher::deliver(TouchPhase phase, Point p, int id, double timeMs) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    TouchEvent e;
    e.phase = phase;
    e.x = p.x;
    e.y = p.y;
    e.xStart = it->second.start.x;
    e.yStart = it->second.start.y;
    e.id = id;
    e.time = timeMs;

    if (it->second.hasFocus) {
        auto holder = it->second.focus.lock();
        if (holder && inTree(holder.get())) {
            e.target = holder.get();
            if (holder->onTouch) holder->onTouch(e);
            return true;
        }
        // The object with the focus left the tree: the touch goes by what lies under the finger again.
        it->second.hasFocus = false;
    }

    for (const NodePtr& n : holdAll(nodesAt(root_, p))) {
        if (!inTree(n.get())) continue;
        if (n->onTouch) {
            e.target = n.get();
            if (n->onTouch(e)) return true;
            // A handler that took the focus owns the touch from here, whatever it returned.
            if (focus(id)) return true;
        }
        if (n->swallowTouches) return true;
    }
    return false;
}

bool TouchDispatcher::deliverTap(Point p, double timeMs) {
    bool again = timeMs - lastTapTime_ <= multiTapMs && distance(p, lastTap_) <= multiTapSlop;
    lastTapCount_ = again ? lastTapCount_ + 1 : 1;
    lastTap_ = p;
    lastTapTime_ = timeMs;
    TapEvent e;
    e.x = p.x;
    e.y = p.y;
    e.numTaps = lastTapCount_;
    e.time = timeMs;
    for (const NodePtr& n : holdAll(nodesAt(root_, p))) {
        if (!inTree(n.get())) continue;
        if (n->onTap) {
            e.target = n.get();
            if (n->onTap(e)) return true;
        }
        if (n->swallowTouches) return true;
    }
    return false;
}

}  // namespace engine
