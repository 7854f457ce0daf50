#pragma once
// Lists of words and short phrases matched against a quote's folded words: the tone lists and the words
// related to each category. An entry of four letters or more matches every word it begins (a stem); a
// shorter one, or one written "word=", matches that word only; "a b" matches the words in sequence.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

class WordList {
  public:
    void add(std::string_view entry);
    // How many entries occur among `foldedWords` (each entry counted once).
    int countMatches(const std::vector<std::string>& foldedWords) const;
    // The first entry that occurs, for reports.
    std::optional<std::string> firstMatch(const std::vector<std::string>& foldedWords) const;
    bool empty() const { return entries_.empty(); }

  private:
    struct Token {
        std::string text;
        bool whole;
    };
    std::vector<std::vector<Token>> entries_;
    std::vector<std::string> spelled_;
    bool occursAt(const std::vector<Token>& entry, const std::vector<std::string>& words, size_t at) const;
};

// A file of "[section]" headers, each followed by entries separated by spaces or commas, one phrase per
// line when it holds spaces inside quotes ("no te rindas"). "#" starts a comment.
std::optional<std::map<std::string, WordList>> parseWordSections(std::string_view text, std::string& error);

// The folded words of a quote, ready for matching.
std::vector<std::string> foldedWords(std::string_view text);

}  // namespace quotes
