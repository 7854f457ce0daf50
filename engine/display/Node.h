#pragma once
// A display object. Every object has a position (x, y) in its parent's coordinates, an anchor point (0 to 1
// on each axis of its own box; 0.5, 0.5 is the centre) that sits at that position, and rotation (degrees,
// clockwise) and scale about that point. Content coordinates are those of the stage: the 768 by 1024 content
// area. Objects are always held as shared_ptr (std::make_shared); a group owns its children.
//
// Every setter that changes a value marks the display dirty and notes, on the tree's damage (Damage.h), the
// place the object covered, so the renderer redraws only what changed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Geometry.h"
#include "engine/input/TouchEvent.h"

namespace engine {

class Damage;
class Group;

enum class NodeKind { Group, Rect, RoundedRect, Circle, Line, Picture, SheetFrame, Text };

// Moves on every change to anything drawn, anywhere; the renderer compares it with the frame it drew last.
std::uint64_t displayRevision();
void markDisplayDirty();

// What the renderer keeps for one object (a rendered gradient, a scaled picture). Opaque to the tree.
struct NodeCache {
    virtual ~NodeCache() = default;
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind kind() const = 0;

    double x() const { return x_; }
    double y() const { return y_; }
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    double rotation() const { return rotation_; }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    // Receives touches even while invisible (visible false or alpha 0).
    bool hitTestable() const { return hitTestable_; }
    const std::string& name() const { return name_; }

    void setX(double v) { place(x_, v); }
    void setY(double v) { place(y_, v); }
    void setPosition(double px, double py) { setX(px), setY(py); }
    void setAnchor(double ax, double ay) { assign(anchorX_, ax), assign(anchorY_, ay); }
    void setAnchorX(double v) { assign(anchorX_, v); }
    void setAnchorY(double v) { assign(anchorY_, v); }
    void setRotation(double degrees) { place(rotation_, degrees); }
    void setXScale(double v) { place(xScale_, v); }
    void setYScale(double v) { place(yScale_, v); }
    void setScale(double sx, double sy) { place(xScale_, sx), place(yScale_, sy); }
    void setAlpha(double v) { place(alpha_, v); }
    void setVisible(bool v) { place(visible_, v); }
    void setHitTestable(bool v) { hitTestable_ = v; }
    void setName(std::string n) { name_ = std::move(n); }

    // Numbers by name, so transitions can animate anything: "x", "y", "anchorX", "anchorY", "rotation",
    // "xScale", "yScale", "alpha", "width", "height" (and what a kind adds, e.g. "radius", "fontSize").
    // Any other name is a custom number kept on the object (0 until set).
    virtual double property(std::string_view name) const;
    virtual void setProperty(std::string_view name, double value);

    // Touch handlers; returning true means handled (the touch goes no further).
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;
    // Takes every touch that lands on the object, even without a handler, so nothing below gets it.
    bool swallowTouches = false;

    Group* parent() const { return parent_; }
    // Takes the object out of its group and frees what it holds (a group's children go with it).
    void removeSelf();
    void toFront();
    void toBack();

    // Width and height of the object's own box (before anchor, rotation and scale).
    virtual Size size() const = 0;
    double width() const { return size().width; }
    double height() const { return size().height; }
    // The box in local coordinates: the size placed by the anchor.
    virtual Rect localBounds() const;
    // What the object draws, in local coordinates (the box, widened by a stroke; a group's children; for a
    // group with nothing in it, Rect::nothing()).
    virtual Rect drawnBounds() const { return localBounds(); }

    // Local coordinates to the parent's.
    virtual Matrix localTransform() const;
    // Local coordinates to content coordinates (through every ancestor).
    Matrix contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverted().apply(p); }
    // The rectangle, in content coordinates, holding what the object draws.
    Rect contentBounds() const;
    // contentBounds cut to the clips of the groups it lies in: where its drawing can show.
    Rect clippedContentBounds() const;
    // Whether a content point lies on the object's box (rotation, scale and anchor respected).
    virtual bool containsContentPoint(Point p) const;
    // Visible with alpha > 0, and so is every ancestor.
    bool shown() const;

    // Frees caches and loaded data (called on removal). Kinds that hold more override it.
    virtual void releaseResources();

    // Called with every object that is removed (removeSelf, Group::remove, a removed group's children),
    // before it is freed: lets transitions and touch focus forget it. Returns an id for
    // removeRemovalObserver.
    static int addRemovalObserver(std::function<void(Node*)> observer);
    static void removeRemovalObserver(int id);

    // For the renderer.
    NodeCache* cache() const { return cache_.get(); }
    void setCache(std::unique_ptr<NodeCache> c) const { cache_ = std::move(c); }
    // The object drawn alone into a picture of its own, which is then copied to the screen.
    NodeCache* layerCache() const { return layer_.get(); }
    void setLayerCache(std::unique_ptr<NodeCache> c) const { layer_ = std::move(c); }
    // Moves at every change to the object (not to its place in its parent's coordinates).
    std::uint64_t revision() const { return revision_; }
    // Moves at every change to the object or to anything under it (a group's picture as a whole).
    std::uint64_t subtreeRevision() const { return subtreeRevision_; }

  protected:
    template <class T>
    void assign(T& field, const T& value) {
        if (!(field == value)) {
            willChange();
            field = value;
        }
    }
    // A change of where or how strongly the object shows (place, turn, scale, opacity), not of what it
    // draws.
    template <class T>
    void place(T& field, const T& value) {
        if (!(field == value)) {
            willChange(false);
            field = value;
        }
    }
    // To call before anything drawn changes: notes the object's place on screen as it is now. `drawing`:
    // what the object draws changes too (not only where).
    void willChange(bool drawing = true);

  private:
    friend class Group;
    static void notifyRemoved(Node* node);
    // Notes this object's place (and the object) once per frame of that damage.
    void noteIn(Damage& damage);

    Group* parent_ = nullptr;
    double x_ = 0, y_ = 0, anchorX_ = 0.5, anchorY_ = 0.5, rotation_ = 0, xScale_ = 1, yScale_ = 1,
           alpha_ = 1;
    bool visible_ = true, hitTestable_ = false;
    std::string name_;
    std::map<std::string, double, std::less<>> numbers_;
    mutable std::unique_ptr<NodeCache> cache_, layer_;
    std::uint64_t notedEpoch_ = 0, revision_ = 0, subtreeRevision_ = 0;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace engine
