/*
 * Decides which display objects can be seen, and gives the reason when one cannot. The constructor
 * flattens the tree back to front into two parallel lists, nodes and entries, carrying opacity and
 * clips down from the parents. Queries then work on a position in these lists: seen() cuts the
 * bounds to the screen and clips and asks coverAt() about the centre, and both matches() and
 * whyUnseen() build on seen(). The lists hold raw pointers, so a DrawOrder must not outlive a
 * change to the tree.
 */
#include "engine/sim/flow/Visibility.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

namespace engine {

namespace {

constexpr double kMinOpacity = 0.05;
constexpr double kOpaque = 0.99;

bool opaquePaint(const Paint& paint) {
    if (auto* c = std::get_if<Color>(&paint)) return c->a >= kOpaque;
    // The colours in between are blends of the two ends, so both ends must be opaque.
    if (auto* g = std::get_if<LinearGradient>(&paint)) return g->from.a >= kOpaque && g->to.a >= kOpaque;
    if (auto* g = std::get_if<RadialGradient>(&paint)) return g->inner.a >= kOpaque && g->outer.a >= kOpaque;
    // A picture may have transparent parts: it is not taken as covering.
    return false;
}

// Groups, lines, pictures, sheet frames and texts do not count as covers; the children of a group
// have entries of their own and are tested there.
bool coversLikeAWall(const Node& node) {
    switch (node.kind()) {
        case NodeKind::Rect:
        case NodeKind::RoundedRect:
        case NodeKind::Circle:
            return opaquePaint(static_cast<const Shape&>(node).fill());
        default:
            return false;
    }
}

}  // namespace

std::string describeNode(const Node& node) {
    std::string out = nodeKindName(node.kind());
    if (!node.name().empty()) out += " #" + node.name();
    if (const std::string* text = displayedText(node)) out += " \"" + *text + "\"";
    Rect b = node.contentBounds();
    char box[80];
    std::snprintf(box, sizeof box, " [%.0f, %.0f, %.0f x %.0f]", b.x, b.y, b.width, b.height);
    return out + box;
}

const char* nodeKindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Group:
            return "group";
        case NodeKind::Rect:
            return "rect";
        case NodeKind::RoundedRect:
            return "roundedRect";
        case NodeKind::Circle:
            return "circle";
        case NodeKind::Line:
            return "line";
        case NodeKind::Picture:
            return "picture";
        case NodeKind::SheetFrame:
            return "sheetFrame";
        case NodeKind::Text:
            return "text";
    }
    return "node";
}

const std::string* displayedText(const Node& node) {
    if (node.kind() != NodeKind::Text) return nullptr;
    return &static_cast<const Text&>(node).text();
}

DrawOrder::DrawOrder(const Group& root) {
    // The tree is only read; the pointers are non-const for the callers that act on what they find.
    collect(const_cast<Group*>(&root), 1.0, std::nullopt);
}

void DrawOrder::collect(Node* node, double opacity, std::optional<Rect> clip) {
    // Hidden objects and all they hold are left out: nothing of them can be seen.
    if (!node->visible()) return;
    // Alphas multiply down the tree: an object of alpha 0.5 in a group of alpha 0.5 ends at 0.25.
    opacity *= node->alpha();
    // An index is kept because the recursion below grows entries_, and a reference into it could
    // be left dangling.
    std::size_t at = nodes_.size();
    nodes_.push_back(node);
    entries_.push_back({opacity, clip, 0});
    if (node->kind() == NodeKind::Group) {
        const auto& group = static_cast<const Group&>(*node);
        std::optional<Rect> inner = clip;
        if (group.clip()) {
            // The clip limits the children, not the group itself, and must be in content
            // coordinates before it is intersected with the outer clips.
            Rect c = group.contentTransform().apply(*group.clip());
            inner = inner ? inner->intersected(c) : c;
        }
        for (const auto& child : group.children())
            collect(child.get(), opacity, inner);
    }
    // A group at 3 with two leaves at 4 and 5 gets end 6; the leaf at 4 gets end 5.
    entries_[at].end = nodes_.size();
}

std::optional<SeenNode> DrawOrder::seen(std::size_t position, const Rect& screen) const {
    Node* node = nodes_[position];
    const Entry& e = entries_[position];
    // The negated comparison also rejects an opacity that is NaN.
    if (!(e.opacity > kMinOpacity)) return std::nullopt;
    Rect bounds = node->contentBounds();
    if (bounds.width < 0 || bounds.height < 0) return std::nullopt;
    Rect r = bounds.intersected(screen);
    if (e.clip) r = r.intersected(*e.clip);
    bool meets = r.width > 0 && r.height > 0;
    if (!meets && (bounds.width == 0 || bounds.height == 0)) {
        // A straight line or an empty box has no area: its middle must lie on the screen and in the clips.
        Point mid{bounds.centerX(), bounds.centerY()};
        meets = screen.contains(mid) && (!e.clip || e.clip->contains(mid));
        r = Rect{mid.x, mid.y, 0, 0};
    }
    if (!meets) return std::nullopt;
    Point c{r.centerX(), r.centerY()};
    // One point decides: an object covered at its centre counts as unseen even when its edges
    // show.
    if (coverAt(position, c)) return std::nullopt;
    return SeenNode{node, r, c};
}

const Node* DrawOrder::coverAt(std::size_t position, Point p) const {
    // Later positions are drawn in front. Starting at the object's end skips its descendants, so a
    // group is not covered by its own background.
    for (std::size_t i = entries_[position].end; i < nodes_.size(); ++i) {
        const Node& n = *nodes_[i];
        const Entry& e = entries_[i];
        // The effective opacity counts as well as the paint: an opaque fill inside a group of
        // alpha 0.9 covers nothing.
        if (e.opacity < kOpaque || !coversLikeAWall(n)) continue;
        if (e.clip && !e.clip->contains(p)) continue;
        if (n.containsContentPoint(p)) return &n;
    }
    return nullptr;
}

// The causes are tried in the order seen() tests them, so an object that is both too faint and off
// screen is reported by its opacity.
std::string DrawOrder::whyUnseen(const Node& node, const Rect& screen) const {
    auto it = std::find(nodes_.begin(), nodes_.end(), &node);
    // Left out of the drawing order: the object or one of its parents is hidden.
    if (it == nodes_.end()) return "hidden";
    std::size_t position = static_cast<std::size_t>(it - nodes_.begin());
    if (seen(position, screen)) return {};
    const Entry& e = entries_[position];
    if (!(e.opacity > kMinOpacity)) {
        char text[40];
        std::snprintf(text, sizeof text, "opacity %.2f", e.opacity);
        return text;
    }
    Rect bounds = node.contentBounds();
    Rect r = bounds.intersected(screen);
    if (r.empty()) return "off screen";
    if (e.clip && r.intersected(*e.clip).empty()) return "clipped away";
    if (e.clip) r = r.intersected(*e.clip);
    if (const Node* cover = coverAt(position, {r.centerX(), r.centerY()})) {
        std::string what = "covered by " + describeNode(*cover);
        return what;
    }
    return "not visible";
}

std::vector<SeenNode> DrawOrder::matches(const Selector& selector, const Rect& screen) const {
    std::vector<SeenNode> out;
    const bool wantsText = selector.text || selector.regex;
    // Counting down puts the frontmost object first. The selector's index and point are not
    // applied here.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = *nodes_[i];
        if (selector.id && n.name() != *selector.id) continue;
        if (wantsText) {
            const std::string* t = displayedText(n);
            if (!t || !textMatches(selector, *t)) continue;
        }
        if (auto s = seen(i, screen)) out.push_back(*s);
    }
    return out;
}

}  // namespace engine
