#pragma once
// Editing UTF-8 text at a caret, one character at a time: a character is what the reader sees as one
// (a letter with its accent, an emoji with its modifiers), never a byte. The caret is a byte index that
// always lies on a character boundary.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The character boundary before / after byte index `at` (0 and text.size() are boundaries).
std::size_t previousCharacter(std::string_view text, std::size_t at);
std::size_t nextCharacter(std::string_view text, std::size_t at);
// How many characters the text holds.
std::size_t characterCount(std::string_view text);
// The text with invalid UTF-8 sequences dropped.
std::string validUtf8(std::string_view text);

struct EditBuffer {
    std::string text;
    std::size_t caret = 0;

    // Replaces the text; the caret goes to its end.
    void set(std::string t);
    // Inserts at the caret and moves the caret past what was inserted (invalid bytes are dropped).
    void insert(std::string_view s);
    // Removes the character before / after the caret; false when there is none.
    bool backspace();
    bool deleteForward();
    void left() { caret = previousCharacter(text, caret); }
    void right() { caret = nextCharacter(text, caret); }
    void home() { caret = 0; }
    void end() { caret = text.size(); }
    // Puts the caret on the boundary at or before byte `at`.
    void placeCaret(std::size_t at);
};

}  // namespace engine
