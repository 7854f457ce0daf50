#pragma once
// Text rules shared by every screen: splitting, trimming, characters of UTF-8 text, shortening a title.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brioluz {

// Pieces between literal occurrences of `separator`; empty pieces are kept, a text without the
// separator (also the empty text) is one piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

// The text without white space (space, tab, line break, carriage return, vertical tab, form feed) at
// either end.
std::string trim(std::string_view text);

// Number of characters (code points) of UTF-8 text.
size_t characterCount(std::string_view text);

// The text without its last character; an accented letter goes whole.
std::string dropLastCharacter(std::string_view text);

// Shortens a one-line title until `measure` says it fits in `maxWidth`: characters drop from the
// end and "..." is appended. A title that fits comes back unchanged.
std::string shortenToWidth(std::string_view text, double maxWidth,
                           const std::function<double(std::string_view)>& measure);

// Font size of the quote text: the visible width over 10, rounded up.
int quoteSizeFor(double visibleWidth);

}  // namespace brioluz
