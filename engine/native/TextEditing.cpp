/*
 * Edits UTF-8 text by visible characters while storing the caret as a byte index. Pango supplies
 * the places a caret may stand, and the movement, counting and deletion functions search that
 * ascending list. EditBuffer cleans text with validUtf8 before storing it, because the Pango and
 * GLib calls need valid UTF-8.
 */
#include "engine/native/TextEditing.h"

#include <pango/pango.h>

#include <vector>

namespace engine {

namespace {

// Byte offsets of every place a caret may stand, from Pango's reading of the text (grapheme clusters).
std::vector<std::size_t> caretStops(std::string_view text) {
    std::vector<std::size_t> stops;
    if (text.empty()) return {0};
    glong chars = g_utf8_strlen(text.data(), static_cast<gssize>(text.size()));
    // Pango fills one entry per code point plus one for the end position.
    std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(chars) + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_get_default(),
                        attrs.data(), static_cast<int>(attrs.size()));
    const char* p = text.data();
    for (glong i = 0; i <= chars; ++i) {
        // Both ends are forced in. An e followed by a combining accent (3 bytes) yields stops 0
        // and 3, with none between.
        if (attrs[static_cast<std::size_t>(i)].is_cursor_position || i == 0 || i == chars)
            stops.push_back(static_cast<std::size_t>(p - text.data()));
        if (i < chars) p = g_utf8_next_char(p);
    }
    return stops;
}

}  // namespace

std::size_t previousCharacter(std::string_view text, std::size_t at) {
    std::size_t best = 0;
    for (std::size_t s : caretStops(text)) {
        if (s >= at) break;
        best = s;
    }
    return best;
}

std::size_t nextCharacter(std::string_view text, std::size_t at) {
    for (std::size_t s : caretStops(text))
        if (s > at) return s;
    return text.size();
}

std::size_t characterCount(std::string_view text) {
    return caretStops(text).size() - 1;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const gchar* stop = nullptr;
        // On failure stop points at the first bad byte, so the good run before it is kept: "a",
        // 0xFF, "b" becomes "ab". A NUL also fails, as a length is passed.
        if (g_utf8_validate(p, end - p, &stop)) {
            out.append(p, end);
            break;
        }
        out.append(p, stop);
        p = stop + 1;  // skip the bad byte
    }
    return out;
}

void EditBuffer::set(std::string t) {
    text = validUtf8(t);
    caret = text.size();
}

void EditBuffer::insert(std::string_view s) {
    std::string clean = validUtf8(s);
    text.insert(caret, clean);
    // Advances by the cleaned size; the size of s could carry the caret past the inserted text.
    caret += clean.size();
}

bool EditBuffer::backspace() {
    if (caret == 0) return false;
    std::size_t from = previousCharacter(text, caret);
    text.erase(from, caret - from);
    caret = from;
    return true;
}

bool EditBuffer::deleteForward() {
    if (caret >= text.size()) return false;
    std::size_t to = nextCharacter(text, caret);
    text.erase(caret, to - caret);
    return true;
}

// Rounds down: in "añb" byte 2 lies inside ñ, so the caret goes to 1.
void EditBuffer::placeCaret(std::size_t at) {
    if (at >= text.size()) {
        caret = text.size();
        return;
    }
    std::size_t best = 0;
    for (std::size_t s : caretStops(text)) {
        if (s > at) break;
        best = s;
    }
    caret = best;
}

}  // namespace engine
