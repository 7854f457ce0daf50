/*
 * Collects the touchable objects under a content point by walking the tree from the top child
 * down. A group's descendants are pushed before the group itself, since they are drawn over it.
 * The root is walked but not put in the list.
 */
#include "engine/display/HitTest.h"

namespace engine {

namespace {

bool takesTouches(const Node& n) {
    return n.onTouch || n.onTap || n.swallowTouches;
}

// Walks from the top child down; `hidden` says an ancestor is invisible.
void collect(const Group& g, Point p, bool hidden, std::vector<Node*>& out) {
    if (g.clip()) {
        Matrix m = g.contentTransform();
        // A group scaled to zero has no inverse to map the point with, so nothing under its clip
        // is hit.
        if (m.determinant() == 0 || !g.clip()->contains(m.inverted().apply(p))) return;
    }
    const auto& children = g.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node& n = **it;
        bool invisible = hidden || !n.visible() || n.alpha() <= 0;
        // Skipping a group here skips its whole subtree.
        if (invisible && !n.hitTestable()) continue;
        if (n.kind() == NodeKind::Group) {
            collect(static_cast<const Group&>(n), p, invisible, out);
            if (takesTouches(n) && n.containsContentPoint(p)) out.push_back(&n);
        } else if (takesTouches(n) && n.containsContentPoint(p)) {
            out.push_back(&n);
        }
    }
}

}  // namespace

std::vector<Node*> nodesAt(const Group& root, Point p) {
    std::vector<Node*> out;
    if ((!root.visible() || root.alpha() <= 0) && !root.hitTestable()) return out;
    collect(root, p, !root.visible() || root.alpha() <= 0, out);
    return out;
}

}  // namespace engine
