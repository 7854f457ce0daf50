#include "screens/search/SearchWrap.h"

namespace brioluz {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::string wrapAtBytes(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t lineStart = 0;  // in `out`
    std::size_t i = 0;
    bool firstWord = true;
    while (i < text.size()) {
        const std::size_t spaceStart = i;
        while (i < text.size() && isSpace(text[i]))
            ++i;
        const std::string_view space = text.substr(spaceStart, i - spaceStart);
        const std::size_t wordStart = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        const std::string_view word = text.substr(wordStart, i - wordStart);
        if (word.empty()) {
            out += space;  // white space at the end stays as it was
            break;
        }
        const std::size_t end = out.size() + space.size() + word.size();
        if (!firstWord && end - lineStart > limit) {
            out += '\n';
            lineStart = out.size();
        } else {
            out += space;
            // A line break already in the text starts a line of its own.
            const std::size_t nl = space.rfind('\n');
            if (nl != std::string_view::npos) lineStart = out.size() - (space.size() - nl - 1);
        }
        out += word;
        firstWord = false;
    }
    return out;
}

}  // namespace brioluz
