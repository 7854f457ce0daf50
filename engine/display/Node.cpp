/*
 * Turns changes of an object into revisions and damage, and computes where the object lies. A
 * setter calls willChange before it writes its field; that walks up to the root, moving the
 * revisions, and has noteIn record the place still on screen. Transforms and bounds are worked out
 * on demand through the parents, so moving a group needs no update of its children. Removal
 * without a parent tells the observers first and frees resources after.
 */
#include "engine/display/Node.h"

#include <vector>

#include "engine/display/Damage.h"
#include "engine/display/Group.h"

namespace engine {

namespace {
std::uint64_t revision = 1;

// The observers live in a function-local static, so the list exists at its first use, even one
// made during static initialisation.
struct RemovalObserver {
    int id;
    std::function<void(Node*)> call;
};
std::vector<RemovalObserver>& removalObservers() {
    static std::vector<RemovalObserver> observers;
    return observers;
}
}  // namespace

std::uint64_t displayRevision() {
    return revision;
}
void markDisplayDirty() {
    ++revision;
}

Node::~Node() = default;

void Node::willChange(bool drawing) {
    markDisplayDirty();
    // A change of place leaves the object's own two counters alone, so a picture kept of it stays
    // valid. The ancestors' subtree counters below move in both cases, because their composed
    // pictures differ.
    if (drawing) ++revision_, ++subtreeRevision_;
    // A child of a group that places its children by their box moves its siblings too: the group is noted.
    Node* subject = this;
    Node* root = this;
    for (Group* n = parent_; n; n = n->parent_) {
        ++n->subtreeRevision_;
        // The outermost such group wins, as each one found higher up replaces the last.
        if (n->anchorChildren()) subject = n;
        root = n;
    }
    // A tree whose root is not a group, or is a group without damage, notes nothing; its change
    // shows only in the revisions.
    if (root->kind() != NodeKind::Group) return;
    if (Damage* damage = static_cast<Group*>(root)->damage()) subject->noteIn(*damage);
}

void Node::noteIn(Damage& damage) {
    // One note per epoch is enough: the first change records the place before any field was
    // written, and later ones start from places not drawn yet.
    if (damage.whole() || notedEpoch_ == damage.epoch()) return;
    notedEpoch_ = damage.epoch();
    damage.add(clippedContentBounds(), clipLimitOf(*this));
    // An object not held by a shared_ptr cannot be looked at again when the frame is drawn.
    if (auto self = weak_from_this().lock()) {
        damage.addObject(self);
    } else {
        damage.addWhole();
    }
}

double Node::property(std::string_view name) const {
    if (name == "x") return x_;
    if (name == "y") return y_;
    if (name == "anchorX") return anchorX_;
    if (name == "anchorY") return anchorY_;
    if (name == "rotation") return rotation_;
    if (name == "xScale") return xScale_;
    if (name == "yScale") return yScale_;
    if (name == "alpha") return alpha_;
    if (name == "width") return width();
    if (name == "height") return height();
    // Reading an unset custom number adds no entry. Writing one below does not mark the display
    // dirty, since it is not drawn.
    auto it = numbers_.find(name);
    return it == numbers_.end() ? 0.0 : it->second;
}

void Node::setProperty(std::string_view name, double value) {
    if (name == "x") return setX(value);
    if (name == "y") return setY(value);
    if (name == "anchorX") return setAnchorX(value);
    if (name == "anchorY") return setAnchorY(value);
    if (name == "rotation") return setRotation(value);
    if (name == "xScale") return setXScale(value);
    if (name == "yScale") return setYScale(value);
    if (name == "alpha") return setAlpha(value);
    auto it = numbers_.find(name);
    if (it == numbers_.end()) {
        numbers_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

void Node::removeSelf() {
    if (parent_) {
        parent_->remove(this);
    } else {
        notifyRemoved(this);
        releaseResources();
    }
}

void Node::toFront() {
    if (parent_) parent_->toFront(this);
}

void Node::toBack() {
    if (parent_) parent_->toBack(this);
}

Rect Node::localBounds() const {
    Size s = size();
    // With the default anchor of 0.5, a 100 by 40 box runs from (-50, -20), which puts its centre
    // on the local origin.
    return {-anchorX_ * s.width, -anchorY_ * s.height, s.width, s.height};
}

Matrix Node::localTransform() const {
    // A point is scaled first, then turned, then moved, so x and y are not scaled by the object's
    // own scale. With x 10, xScale 2 and no rotation, local x 3 lands at 10 + 6 = 16 in the
    // parent.
    Matrix m = Matrix::translation(x_, y_);
    if (rotation_ != 0) m = m * Matrix::rotation(rotation_);
    if (xScale_ != 1 || yScale_ != 1) m = m * Matrix::scaling(xScale_, yScale_);
    return m;
}

Matrix Node::contentTransform() const {
    Matrix m = localTransform();
    // Each parent multiplies from the left, so the innermost transform applies first.
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->localTransform() * m;
    return m;
}

Rect Node::contentBounds() const {
    Rect drawn = drawnBounds();
    Matrix m = contentTransform();
    if (drawn.width < 0) {  // draws nothing (an empty group): a point at its origin
        Point o = m.apply(Point{0, 0});
        return {o.x, o.y, 0, 0};
    }
    return m.apply(drawn);
}

Rect Node::clippedContentBounds() const {
    Rect r = contentBounds();
    for (const Group* g = parent_; g; g = g->parent()) {
        if (g->clip()) r = r.intersected(g->contentTransform().apply(*g->clip()));
    }
    return r;
}

bool Node::containsContentPoint(Point p) const {
    Matrix m = contentTransform();
    // A zero scale leaves no inverse, and such an object cannot be hit.
    if (m.determinant() == 0) return false;
    return localBounds().contains(m.inverted().apply(p));
}

bool Node::shown() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_ || n->alpha_ <= 0) return false;
    }
    return true;
}

void Node::releaseResources() {
    cache_.reset();
    layer_.reset();
}

int Node::addRemovalObserver(std::function<void(Node*)> observer) {
    static int nextId = 1;
    removalObservers().push_back({nextId, std::move(observer)});
    // Ids start at 1 and are not reused after removal.
    return nextId++;
}

void Node::removeRemovalObserver(int id) {
    auto& v = removalObservers();
    std::erase_if(v, [id](const RemovalObserver& o) { return o.id == id; });
}

void Node::notifyRemoved(Node* node) {
    if (auto* g = dynamic_cast<Group*>(node)) {
        // Descendants are reported before the group that holds them.
        for (const auto& c : g->children())
            notifyRemoved(c.get());
    }
    // A copy: an observer may add or remove observers.
    auto observers = removalObservers();
    for (auto& o : observers)
        o.call(node);
}

}  // namespace engine
