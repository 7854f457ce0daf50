/*
 * Text helpers, several of them built on one UTF-8 decoder, nextCodePoint, which moves on by at
 * least one byte even when the input is broken, so the scans end. duplicateKey chains fold and
 * words into a string for comparing texts. fold leaves broken bytes out, while in wordSpans they
 * end a word. trim, collapseSpaces and quotationMarks work on bytes, which is enough because an
 * ASCII byte does not occur inside a longer UTF-8 sequence.
 */
#include "PhraseText.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

namespace quotes {
namespace {

constexpr char32_t kBroken = 0xFFFFFFFF;

// Decodes the code point at `i`, advancing `i`; kBroken for a broken sequence (one byte skipped).
char32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
    // continuation byte (10xxxxxx) cannot start a character and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return kBroken;
    }
    // The shift keeps the lead byte's payload bits: 5, 4 or 3 of them. For "é" (C3 A9) that leaves
    // 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a good character right after a cut one is still
            // read.
            ++i;
            return kBroken;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The Latin-1 letters that Spanish and the quoted names use, folded to their plain lower-case letter.
char32_t foldLetter(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp < 0xC0 || cp > 0xFF) return cp;
    // Indexed by cp - 0xC0: "É" (0xC9) is entry 9, 'e'. A 0 marks a character with no plain letter
    // here, which stays as it is.
    static constexpr std::array<char, 64> kPlain = {
        'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',   // C0-CF
        'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   's',   // D0-DF
        'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',   // E0-EF
        'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y'};  // F0-FF
    const char plain = kPlain[cp - 0xC0];
    return plain ? static_cast<char32_t>(plain) : cp;
}

bool isLetter(char32_t cp) {
    if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z')) return true;
    // Letters up to 0x24F count, less the signs × and ÷. kBroken lies above the range, so it is no
    // letter.
    return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodePoint(text, i);
        // The decoder itself lets surrogates and values over 0x10FFFF through, so they are refused
        // here.
        if (cp == kBroken || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    }
    return true;
}

int utf8Length(std::string_view text) {
    int n = 0;
    // Counts the bytes that are not continuation bytes, which is one per character.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodePoint(text, i);
        if (cp != kBroken) appendUtf8(out, foldLetter(cp));
    }
    return out;
}

std::vector<WordSpan> wordSpans(std::string_view text) {
    std::vector<WordSpan> out;
    size_t start = std::string_view::npos;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t cp = nextCodePoint(text, i);
        if (isLetter(cp)) {
            if (start == std::string_view::npos) start = at;
        } else if (start != std::string_view::npos) {
            out.push_back({start, at - start});
            start = std::string_view::npos;
        }
    }
    // A word running to the end of the text has no following character to close it.
    if (start != std::string_view::npos) out.push_back({start, text.size() - start});
    return out;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    for (const auto& span : wordSpans(text))
        out.emplace_back(text.substr(span.offset, span.length));
    return out;
}

bool startsWithCapital(std::string_view word) {
    if (word.empty()) return false;
    size_t i = 0;
    const char32_t cp = nextCodePoint(word, i);
    return (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7);
}

std::string duplicateKey(std::string_view text) {
    std::string key;
    for (const auto& w : words(fold(text))) {
        if (!key.empty()) key += ' ';
        key += w;
    }
    return key;
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string quotationMarks(std::string_view text) {
    // A letter or digit, or any byte of a non-ASCII character (accented letters).
    auto wordChar = [](unsigned char c) { return std::isalnum(c) || c >= 0x80; };
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // An opening mark follows no word character and has no space after it, so the mark in
        // "L'Amour" cannot open.
        const bool opens = text[i] == '\'' && (i == 0 || !wordChar(text[i - 1])) && i + 1 < text.size() &&
                           text[i + 1] != ' ';
        size_t close = std::string_view::npos;
        // Starting two past the opening mark leaves at least one character between the marks. In
        // "'L'Amour'" the inner mark has a letter after it and is passed over, so the last one
        // closes.
        for (size_t j = i + 2; opens && j < text.size(); ++j) {
            if (text[j] != '\'' || text[j - 1] == ' ') continue;
            if (j + 1 == text.size() || !wordChar(text[j + 1])) {
                close = j;
                break;
            }
        }
        if (close == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        out += "«";
        out += text.substr(i + 1, close - i - 1);
        out += "»";
        i = close + 1;
    }
    return out;
}

std::string collapseSpaces(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // The space is only noted here and written before the next visible character, so none
            // is left at the end; while out is empty none is noted, so none starts the text.
            space = !out.empty();
        } else {
            if (space) out += ' ';
            space = false;
            out += c;
        }
    }
    return out;
}

}  // namespace quotes
