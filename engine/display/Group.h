#pragma once
// A group: children drawn in order (the last on top). Its origin sits at its x, y; its anchor is used only
// with anchorChildren. Its opacity composes the children as one picture.

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Damage.h"
#include "engine/display/Node.h"

namespace engine {

class Group : public Node {
  public:
    ~Group() override;
    NodeKind kind() const override { return NodeKind::Group; }

    // Appends on top. A node held by another group moves here.
    void insert(NodePtr child);
    // Inserts at a 0-based index (0 is the bottom); an index past the end appends.
    void insert(std::size_t index, NodePtr child);
    // Takes a child out and frees what it holds; false when it is not a child.
    bool remove(Node* child);
    bool remove(const NodePtr& child) { return remove(child.get()); }
    // Removes every child.
    void clear();
    void toFront(Node* child);
    void toBack(Node* child);
    // The group itself within its parent.
    using Node::toBack;
    using Node::toFront;

    const std::vector<NodePtr>& children() const { return children_; }
    std::size_t numChildren() const { return children_.size(); }
    NodePtr child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // 0-based index of a child, or -1.
    int indexOf(const Node* child) const;
    // The first descendant with that name (depth first), or nullptr.
    NodePtr findByName(std::string_view name) const;

    // The children's box is placed by the group's anchor, like any other object's box.
    bool anchorChildren() const { return anchorChildren_; }
    void setAnchorChildren(bool v) { assign(anchorChildren_, v); }
    // Children are clipped to this rectangle of the group's coordinates (scroll views, containers).
    const std::optional<Rect>& clip() const { return clip_; }
    void setClip(std::optional<Rect> r) { assign(clip_, r); }

    // The children are kept as a picture of their own at the screen's scale (in strips, only near the
    // screen), which is copied while only the group's place or opacity changes: a list's rows while it
    // scrolls. Such a group is composed as one picture, like a faded one, and while upright it is placed on
    // whole screen pixels. Any change under it draws its picture again.
    bool cachedAsLayer() const { return cachedAsLayer_; }
    void setCachedAsLayer(bool v) { assign(cachedAsLayer_, v); }

    // A root group keeps the damage of its tree (the stage does), for the renderer to draw only that.
    void trackDamage() {
        if (!damage_) damage_ = std::make_unique<Damage>();
    }
    Damage* damage() const { return damage_.get(); }

    // The children's drawn box in the group's own coordinates (nothing: 0 by 0 at the origin).
    Rect childrenBounds() const;
    Size size() const override;
    Rect localBounds() const override;
    Rect drawnBounds() const override;
    Matrix localTransform() const override;
    bool containsContentPoint(Point p) const override;
    void releaseResources() override;

  private:
    void adopt(const NodePtr& child);
    void detach(Node* child);
    std::vector<NodePtr> children_;
    bool anchorChildren_ = false, cachedAsLayer_ = false;
    std::optional<Rect> clip_;
    std::unique_ptr<Damage> damage_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
