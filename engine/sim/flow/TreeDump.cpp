/*
 * Walks a display tree depth first and appends one line of text for a node ahead of the lines of
 * its children, so nesting shows as two more spaces per level.
 */
#include "engine/sim/flow/TreeDump.h"

#include <cstdio>

#include "engine/sim/flow/Visibility.h"

namespace engine {

namespace {

// Newlines and quotes are escaped so that a text stays on its node's line; backslashes pass
// through unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"') {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    return out;
}

void dump(const Node& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += nodeKindName(node.kind());
    if (!node.name().empty()) out += " #" + node.name();
    if (const std::string* text = displayedText(node)) out += " \"" + escaped(*text) + "\"";
    Rect b = node.contentBounds();
    char line[160];
    // A negative size means the node has no bounds; a size of zero is still printed as a box.
    if (b.width < 0 || b.height < 0) {
        std::snprintf(line, sizeof line, " (nothing) alpha %.2f", node.alpha());
    } else {
        std::snprintf(line, sizeof line, " [%.1f, %.1f, %.1f x %.1f] alpha %.2f", b.x, b.y, b.width, b.height,
                      node.alpha());
    }
    out += line;
    if (!node.visible()) out += " hidden";
    out += '\n';
    // Children of a hidden group are dumped too.
    if (node.kind() == NodeKind::Group) {
        for (const auto& child : static_cast<const Group&>(node).children())
            dump(*child, depth + 1, out);
    }
}

}  // namespace

std::string dumpTree(const Group& root) {
    std::string out;
    dump(root, 0, out);
    return out;
}

}  // namespace engine
