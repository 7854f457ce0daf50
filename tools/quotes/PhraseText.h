#pragma once
// Text rules shared by the quote builder: UTF-8 measuring, folding for comparison, and splitting into words.
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

bool isValidUtf8(std::string_view text);
// Length in characters (code points) of valid UTF-8.
int utf8Length(std::string_view text);

// Lower case without accents (ñ becomes n), for matching word lists and comparing texts.
std::string fold(std::string_view text);

struct WordSpan {
    size_t offset, length;  // in bytes
};
// Where the words of a text are (runs of letters; apostrophes and hyphens split words).
std::vector<WordSpan> wordSpans(std::string_view text);

// The words of a text, as written (letters, with accents; apostrophes and hyphens split words).
std::vector<std::string> words(std::string_view text);

// Whether the first letter is a capital (A to Z, or an accented capital such as "É").
bool startsWithCapital(std::string_view word);

// What two texts share when they differ only in punctuation, case, accents and spacing.
std::string duplicateKey(std::string_view text);

// The text without white space at either end.
std::string_view trim(std::string_view text);

// Straight single quotes set around words as quotation marks become « »; an apostrophe inside a word
// ("L'Amour") stays. A quote mark with no partner is left alone.
std::string quotationMarks(std::string_view text);

// Collapses runs of white space into one space and trims both ends.
std::string collapseSpaces(std::string_view text);

}  // namespace quotes
