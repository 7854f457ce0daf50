/*
 * Byte-level helpers for UTF-8 text. Shortening a title relies on dropLastCharacter, so the cut
 * never falls inside a well-formed character.
 */
#include "content/Text.h"

#include <cmath>

namespace brioluz {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at every start without advancing, and the loop would never
    // end.
    if (separator.empty()) return {std::string(text)};
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string trim(std::string_view text) {
    constexpr std::string_view kWhite = " \t\n\r\v\f";
    const size_t first = text.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhite);
    return std::string(text.substr(first, last - first + 1));
}

namespace {
bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

// Counts the bytes that start a character: "né" is three bytes but gives 2.
size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        count += isContinuationByte(c) ? 0 : 1;
    return count;
}

// Steps back over the continuation bytes, then drops the lead byte before them. Empty text stays
// empty.
std::string dropLastCharacter(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (end > 0) --end;
    return std::string(text.substr(0, end));
}

// Cuts from working, which never holds the dots, so they don't pile up. If nothing fits, the
// result is "..." even when that is too wide.
std::string shortenToWidth(std::string_view text, double maxWidth,
                           const std::function<double(std::string_view)>& measure) {
    std::string shown(text);
    std::string working(text);
    while (measure(shown) > maxWidth && !working.empty()) {
        working = dropLastCharacter(working);
        shown = working + "...";
    }
    return shown;
}

int quoteSizeFor(double visibleWidth) {
    return static_cast<int>(std::ceil(visibleWidth / 10.0));
}

}  // namespace brioluz
