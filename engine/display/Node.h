#pragma once
// The display tree. Every object has a position (x, y) in its parent's coordinates, an anchor point
// (0 to 1 on each axis of its own box; 0.5, 0.5 is the centre) that sits at that position, and rotation
// (degrees, clockwise) and scale about that point. A group's origin sits at its x, y (its anchor is not used
// unless anchorChildren is set). Content coordinates are those of the stage: the 768 by 1024 content area.
//
// Ownership: objects are held by shared_ptr; a group holds its children. Removing an object from its group
// drops the group's reference and frees its caches (and, for a group, removes its children in turn).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Color.h"
#include "engine/display/Fields.h"
#include "engine/display/Geometry.h"
#include "engine/display/Paint.h"
#include "engine/display/Property.h"
#include "engine/input/TouchEvent.h"

namespace engine {

class Group;

enum class NodeKind { Group, Rectangle, RoundedRectangle, Circle, Line, Picture, SheetFrame, Text };

// What the renderer keeps for one object (rendered gradient, scaled picture, ...). Opaque to the tree.
struct NodeCache {
    virtual ~NodeCache() = default;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind kind() const = 0;

    Property<double> x = 0, y = 0;
    Property<double> anchorX = 0.5, anchorY = 0.5;
    Property<double> rotation = 0;  // degrees, clockwise
    Property<double> xScale = 1, yScale = 1;
    Property<double> alpha = 1;  // opacity, 0 to 1
    Property<bool> isVisible = true;
    // Receives touches even while invisible (isVisible false or alpha 0).
    bool isHitTestable = false;
    std::string name;
    Fields fields;  // the app's own fields

    // Touch handlers; returning true means handled (the touch goes no further down).
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;

    Group* parent() const { return parent_; }
    // Takes the object out of its group and frees what it holds.
    void removeSelf();
    void toFront();
    void toBack();

    // The object's own box in local coordinates (before anchor, rotation and scale): its width and height.
    virtual Size size() const = 0;
    double width() const { return size().width; }
    double height() const { return size().height; }
    // Local box including the anchor offset: [-anchorX*w, (1-anchorX)*w] x [-anchorY*h, (1-anchorY)*h].
    virtual Bounds localBounds() const;

    // This object's local coordinates to its parent's.
    Affine localTransform() const;
    // This object's local coordinates to content coordinates (through every ancestor).
    Affine contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverted().apply(p); }
    // The box, in content coordinates, that holds what the object draws.
    Bounds contentBounds() const;
    // Whether a content point lies on the object's own box (after rotation and scale).
    virtual bool containsContentPoint(Point p) const;

    // Visible and alpha > 0 here and in every ancestor.
    bool isShown() const;

    // Frees caches and loaded data this object holds (called on removal). Override to free more.
    virtual void releaseResources();

    // For the renderer: its cache for this object (nullptr when none).
    NodeCache* cache() const { return cache_.get(); }
    void setCache(std::unique_ptr<NodeCache> c) const { cache_ = std::move(c); }

protected:
    Node() = default;

private:
    friend class Group;
    Group* parent_ = nullptr;
    mutable std::unique_ptr<NodeCache> cache_;
};

using NodePtr = std::shared_ptr<Node>;

class Group : public Node {
public:
    NodeKind kind() const override { return NodeKind::Group; }

    // Appends at the top (drawn last). A node held by another group moves here.
    void insert(NodePtr child);
    // Inserts at a 0-based index (0 is the bottom); an index past the end appends.
    void insert(std::size_t index, NodePtr child);
    // Takes a child out (freeing what it holds); returns false when it is not a child.
    bool remove(Node* child);
    // Removes every child.
    void clear();
    void toFront(Node* child);
    void toBack(Node* child);

    std::size_t numChildren() const { return children_.size(); }
    Node* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    NodePtr childPtr(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<NodePtr>& children() const { return children_; }
    // Index of a child, or -1.
    int indexOf(const Node* child) const;
    // First descendant (depth first) with that name, or nullptr.
    Node* findByName(const std::string& name) const;

    // When set, the group's children's box is placed by the group's anchor (like other objects).
    Property<bool> anchorChildren = false;
    // Children are clipped to this box of the group's local coordinates when set (scroll views, containers).
    Property<std::optional<Bounds>> clip;

    // Bounds of the children in the group's coordinates; size() is its width and height.
    Bounds childrenBounds() const;
    Size size() const override;
    Bounds localBounds() const override;
    bool containsContentPoint(Point p) const override;
    void releaseResources() override;

    ~Group() override;

private:
    void adopt(const NodePtr& child);
    std::vector<NodePtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

// A filled shape with an optional stroke; the default fill is white.
class Shape : public Node {
public:
    Property<Paint> fill = Paint{Color{1}};
    Property<Stroke> stroke;
    void setFillColor(Color c) { fill = Paint{c}; }
};

class Rectangle : public Shape {
public:
    NodeKind kind() const override { return NodeKind::Rectangle; }
    Property<double> width = 0, height = 0;
    Size size() const override { return {width, height}; }
};

class RoundedRectangle : public Shape {
public:
    NodeKind kind() const override { return NodeKind::RoundedRectangle; }
    Property<double> width = 0, height = 0, cornerRadius = 0;
    Size size() const override { return {width, height}; }
};

class Circle : public Shape {
public:
    NodeKind kind() const override { return NodeKind::Circle; }
    Property<double> radius = 0;
    Size size() const override { return {2 * radius, 2 * radius}; }
    bool containsContentPoint(Point p) const override;
};

// A polyline through points given relative to the line's x, y (the first point is usually 0, 0).
// Its anchor is not used.
class Line : public Node {
public:
    NodeKind kind() const override { return NodeKind::Line; }
    Property<std::vector<Point>> points;
    Property<double> strokeWidth = 1;
    Property<Color> color = Color{1};
    // Adds a point relative to x, y.
    void append(Point p);
    Size size() const override;
    Bounds localBounds() const override;
};

}  // namespace engine
