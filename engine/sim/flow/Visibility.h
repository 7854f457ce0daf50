#pragma once
// Which objects of the display tree a person would see: the object and its parents are shown, its
// effective opacity is above 0.05, its bounds meet the screen (inside every clip of its parents), and the
// centre of that visible part is not covered by an opaque object drawn in front of it.

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/sim/flow/Selector.h"

namespace engine {

struct SeenNode {
    Node* node = nullptr;
    Rect visibleRect;  // content coordinates: bounds cut to the clips and the screen
    Point center;      // where a finger would press
};

// The whole tree in drawing order (back to front), flattened once per look at the screen.
class DrawOrder {
  public:
    explicit DrawOrder(const Group& root);

    // Visible objects that match the selector's text, regex and id, front to back.
    std::vector<SeenNode> matches(const Selector& selector, const Rect& screen) const;
    // Whether this object is visible; its visible part and centre when it is.
    std::optional<SeenNode> seen(std::size_t position, const Rect& screen) const;

    // Why the object is not visible, in a few words ("hidden", "opacity 0.02", "off screen", "covered by
    // rect #bar"); empty when it is.
    std::string whyUnseen(const Node& node, const Rect& screen) const;

    const std::vector<Node*>& nodes() const { return nodes_; }

  private:
    void collect(Node* node, double opacity, std::optional<Rect> clip);
    const Node* coverAt(std::size_t position, Point p) const;

    struct Entry {
        double opacity;            // product of alphas from the root
        std::optional<Rect> clip;  // intersection of the parents' clips, content coordinates
        std::size_t end;           // one past the object's last descendant
    };
    std::vector<Node*> nodes_;
    std::vector<Entry> entries_;
};

// An object's own displayed text: a Text's text, else null.
const std::string* displayedText(const Node& node);
// "rect", "text", ...
const char* nodeKindName(NodeKind kind);
// Kind, name, text and content bounds on one line: `rect #bar [148, 28, 473 x 85]`.
std::string describeNode(const Node& node);

}  // namespace engine
