#pragma once
// What a flow step points at: a displayed text, a pattern in it, an object's name, or a point on the screen.

#include <optional>
#include <regex>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/display/Geometry.h"

namespace engine {

// "x,y" in content units from the visible screen's top-left corner, or in percent of its size ("50%,50%").
struct ScreenPoint {
    double x = 0, y = 0;
    bool xPercent = false, yPercent = false;

    // The content point, given the visible screen in content coordinates.
    Point on(const Rect& screen) const;
};

std::optional<ScreenPoint> parseScreenPoint(const std::string& text);

struct Selector {
    std::optional<std::string> text;  // the displayed text exactly, after trimming
    std::optional<std::string> regexSource;
    std::optional<std::regex> regex;  // searched in the displayed text
    std::optional<std::string> id;    // a node's name
    int index = 0;                    // which match, front to back
    std::optional<ScreenPoint> point;

    // For reports: `"Label"`, `id "star"`, `regex "1 / \d+" index 2`, `point 50%,50%`.
    std::string describe() const;
};

struct SelectorParse {
    std::optional<Selector> selector;
    std::string error;
};

// A plain string is a text selector; a map holds text, regex, id, index or point. Other keys of the map are
// left to the caller (a step's own options, such as timeout) when listed in `extraKeys`. With `indexAlone` a
// map may hold an index and nothing else (the n-th of all candidates, as for notifications).
SelectorParse parseSelector(const YAML::Node& node, std::initializer_list<const char*> extraKeys = {},
                            bool indexAlone = false);

// Surrounding spaces, tabs and line breaks taken off.
std::string trimmed(const std::string& text);

// Whether a displayed text matches the selector's text and regex (both, when both are given).
bool textMatches(const Selector& selector, const std::string& displayed);

}  // namespace engine
