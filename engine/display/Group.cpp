/*
 * Keeps an ordered list of child nodes and derives the group's box, transform and hit test from
 * them. The group owns its children through shared pointers while each child holds a plain pointer
 * back, so code that adds or drops a child must keep children_ and parent_ in step. A child's
 * willChange() is called before it leaves or changes its place in the order, and after it gets a
 * new parent.
 */
#include "engine/display/Group.h"

#include <algorithm>

namespace engine {

Group::~Group() {
    // A child can outlive the group when someone else holds it, and must not keep a pointer to a
    // dead parent.
    for (auto& c : children_)
        c->parent_ = nullptr;
}

void Group::adopt(const NodePtr& child) {
    if (child->parent_ && child->parent_ != this) child->parent_->detach(child.get());
    child->parent_ = this;
    child->willChange(false);
}

void Group::detach(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Must come before parent_ is cleared, as a node's clips are found by walking up through its
    // parents.
    child->willChange(false);
    child->parent_ = nullptr;
    children_.erase(it);
}

void Group::insert(NodePtr child) {
    insert(children_.size(), std::move(child));
}

void Group::insert(std::size_t index, NodePtr child) {
    if (!child || child.get() == this) return;
    if (child->parent_ == this) detach(child.get());
    adopt(child);
    // Cut after the detach above: insert(child) for one of three children passes 3, but only 2 are
    // left by now.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

bool Group::remove(Node* child) {
    int i = indexOf(child);
    if (i < 0) return false;
    NodePtr keep = children_[static_cast<std::size_t>(i)];  // alive until its resources are freed
    // The notice goes out while the child still has its parent; its resources are freed only after
    // it has left the group.
    notifyRemoved(child);
    detach(child);
    child->releaseResources();
    return true;
}

void Group::clear() {
    while (!children_.empty())
        remove(children_.back().get());
}

void Group::toFront(Node* child) {
    int i = indexOf(child);
    if (i < 0 || i == static_cast<int>(children_.size()) - 1) return;
    child->willChange(false);
    NodePtr keep = children_[static_cast<std::size_t>(i)];
    children_.erase(children_.begin() + i);
    children_.push_back(std::move(keep));
}

void Group::toBack(Node* child) {
    int i = indexOf(child);
    if (i <= 0) return;
    child->willChange(false);
    NodePtr keep = children_[static_cast<std::size_t>(i)];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin(), std::move(keep));
}

int Group::indexOf(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

NodePtr Group::findByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c;
        if (auto* g = dynamic_cast<const Group*>(c.get())) {
            if (auto found = g->findByName(name)) return found;
        }
    }
    return nullptr;
}

namespace {
// The children's drawn box, or Rect::nothing() when no child draws anything (empty groups count as nothing).
Rect unionOfChildren(const std::vector<NodePtr>& children) {
    Rect r = Rect::nothing();
    for (const auto& c : children) {
        Rect drawn = c->drawnBounds();
        if (drawn.width < 0) continue;
        r = r.united(c->localTransform().apply(drawn));
    }
    return r;
}
}  // namespace

Rect Group::childrenBounds() const {
    Rect r = unionOfChildren(children_);
    return r.width < 0 ? Rect{0, 0, 0, 0} : r;
}

Size Group::size() const {
    Rect r = childrenBounds();
    return {r.width, r.height};
}

Rect Group::localBounds() const {
    return childrenBounds();
}

Rect Group::drawnBounds() const {
    Rect r = unionOfChildren(children_);
    // Stays negative, unlike childrenBounds(), so that a parent skips an empty group; a 0 by 0 box
    // would stretch the parent's box to the group's origin.
    if (r.width < 0) return r;
    return clip_ ? r.intersected(*clip_) : r;
}

Matrix Group::localTransform() const {
    Matrix m = Node::localTransform();
    if (!anchorChildren_) return m;
    Rect r = childrenBounds();
    // Shifts the children so that the anchor point of their box lands on the group's position: a
    // box at (10, 20) of 100 by 50 with anchors 0.5 moves by (-60, -45).
    return m * Matrix::translation(-(r.x + anchorX() * r.width), -(r.y + anchorY() * r.height));
}

bool Group::containsContentPoint(Point p) const {
    if (clip_) {
        Matrix m = contentTransform();
        // A clipped group scaled to 0 has no inverse transform and cannot be hit.
        if (m.determinant() == 0 || !clip_->contains(m.inverted().apply(p))) return false;
    }
    for (const auto& c : children_) {
        if (c->containsContentPoint(p)) return true;
    }
    return false;
}

void Group::releaseResources() {
    // The children were already reported removed with this group.
    if (!children_.empty()) willChange();
    // The list is emptied first, so a child's release already finds the group without children.
    auto children = std::move(children_);
    children_.clear();
    for (auto& c : children) {
        c->parent_ = nullptr;
        c->releaseResources();
    }
    Node::releaseResources();
}

}  // namespace engine
