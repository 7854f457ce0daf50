/*
 * Reads selectors and screen points from a flow's YAML, describes them for messages and tests
 * displayed text against them. Parsing reports a mistake as a message beside an empty result, so
 * the caller decides how to fail. Text is trimmed both when a selector is read and when it is
 * compared, so blanks around a label do not affect the match. textMatches looks at text and regex
 * alone; id, index and point are left to its callers.
 */
#include "engine/sim/flow/Selector.h"

#include <charconv>

namespace engine {

namespace {

// Gives the number and whether it was a percentage: "50 %" becomes 50 and true, "12.5" becomes
// 12.5 and false. The number must fill the whole text, so "12px" is refused, as is a lone "%".
std::optional<std::pair<double, bool>> parseCoordinate(std::string text) {
    text = trimmed(text);
    bool percent = !text.empty() && text.back() == '%';
    if (percent) text = trimmed(text.substr(0, text.size() - 1));
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return std::pair{value, percent};
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// On a screen 400 wide starting at x 0, 25% gives 100 while a plain 25 stays 25. The screen's
// origin is added in both cases.
Point ScreenPoint::on(const Rect& screen) const {
    return {screen.x + (xPercent ? x / 100.0 * screen.width : x),
            screen.y + (yPercent ? y / 100.0 * screen.height : y)};
}

std::optional<ScreenPoint> parseScreenPoint(const std::string& text) {
    // The split is at the first comma, so in "1,2,3" the second part is "2,3", which
    // parseCoordinate refuses.
    auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = parseCoordinate(text.substr(0, comma));
    auto y = parseCoordinate(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return ScreenPoint{x->first, y->first, x->second, y->second};
}

std::string Selector::describe() const {
    std::string out;
    auto add = [&out](const std::string& piece) { out += (out.empty() ? "" : " ") + piece; };
    if (text) add(quoted(*text));
    if (regexSource) add("regex " + quoted(*regexSource));
    if (id) add("id " + quoted(*id));
    if (point) {
        auto coord = [](double v, bool pct) {
            // to_string writes six decimals: 12.500000 is cut to 12.5, and 50.000000 to "50." and
            // then "50". The decimal point stops the stripping, so the zero of 50 itself survives.
            std::string s = std::to_string(v);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return pct ? s + "%" : s;
        };
        add("point " + coord(point->x, point->xPercent) + "," + coord(point->y, point->yPercent));
    }
    if (index != 0) add("index " + std::to_string(index));
    return out;
}

SelectorParse parseSelector(const YAML::Node& node, std::initializer_list<const char*> extraKeys,
                            bool indexAlone) {
    Selector s;
    if (node.IsScalar()) {
        s.text = trimmed(node.Scalar());
        if (s.text->empty()) return {std::nullopt, "an empty text selects nothing"};
        return {s, {}};
    }
    if (!node.IsMap())
        return {std::nullopt, "a selector is a text or a map of text, regex, id, index, point"};
    for (const auto& entry : node) {
        const std::string key = entry.first.Scalar();
        const YAML::Node& value = entry.second;
        bool extra = false;
        for (const char* k : extraKeys)
            extra = extra || key == k;
        // Keys the caller reads itself are passed over before the single-value check, so they may
        // hold maps or lists.
        if (extra) continue;
        if (!value.IsScalar()) return {std::nullopt, "selector key " + key + " wants a single value"};
        const std::string& v = value.Scalar();
        if (key == "text") {
            s.text = trimmed(v);
            if (s.text->empty()) return {std::nullopt, "an empty text selects nothing"};
        } else if (key == "regex") {
            try {
                // Compiling here reports a bad pattern while the flow is being read, not in the
                // middle of a run.
                s.regex.emplace(v, std::regex::ECMAScript);
            } catch (const std::regex_error& e) {
                return {std::nullopt, "bad regular expression " + quoted(v) + ": " + e.what()};
            }
            // A compiled regex cannot give its pattern back, so the source is kept for describe.
            s.regexSource = v;
        } else if (key == "id") {
            s.id = v;
        } else if (key == "index") {
            int i = -1;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
            // "2x" stops before the end, "-1" is below zero and a number too big for an int sets
            // ec, so all three are refused.
            if (ec != std::errc() || end != v.data() + v.size() || i < 0)
                return {std::nullopt, "index wants a whole number from 0, not " + quoted(v)};
            s.index = i;
        } else if (key == "point") {
            s.point = parseScreenPoint(v);
            if (!s.point) return {std::nullopt, "point wants \"x,y\" or \"x%,y%\", not " + quoted(v)};
        } else {
            return {std::nullopt, "unknown selector key " + key};
        }
    }
    // Asked of the node because s.index is a plain number and cannot tell a written 0 from a
    // missing key.
    bool hasIndex = node["index"].IsDefined();
    if (!s.text && !s.regex && !s.id && !s.point && !(indexAlone && hasIndex))
        return {std::nullopt, "a selector needs text, regex, id or point"};
    // An index may still stand beside a point; only the keys that search for an element clash with
    // it.
    if (s.point && (s.text || s.regex || s.id)) return {std::nullopt, "point goes alone in a selector"};
    return {s, {}};
}

// When both text and regex are given, both must hold. With neither, as in a selector by id, every
// text passes.
bool textMatches(const Selector& selector, const std::string& displayed) {
    std::string t = trimmed(displayed);
    if (selector.text && t != *selector.text) return false;
    if (!selector.regex) return true;
    try {
        // Text must equal the whole label, but a regex may match any part of it: "Log" finds
        // "Login" unless anchored with ^ and $.
        return std::regex_search(t, *selector.regex);
    } catch (const std::regex_error&) {
        // A pattern too costly for this text (the library gives up) matches nothing.
        return false;
    }
}

}  // namespace engine
