/*
 * Matches quotes against lists of words and phrases after folding both sides the same way, so that
 * entries and text compare as plain tokens. parseWordSections fills one WordList per section
 * through add, which turns an entry into tokens; countMatches and firstMatch then slide the
 * entries along the quote's words, with occursAt deciding at each position. The words given to
 * them must come from foldedWords.
 */
#include "WordList.h"

#include "PhraseText.h"

namespace quotes {

void WordList::add(std::string_view entry) {
    std::vector<Token> tokens;
    for (const auto& word : words(fold(entry)))
        tokens.push_back({word, false});
    // An entry without words is dropped before either vector grows, because entries_ and spelled_
    // share their indices.
    if (tokens.empty()) return;
    if (entry.ends_with('=')) tokens.back().whole = true;
    // In "no te rindas" the first two tokens must match whole, while "rindas" also matches as the
    // beginning of a longer word.
    for (auto& t : tokens)
        t.whole = t.whole || t.text.size() < 4;
    entries_.push_back(std::move(tokens));
    spelled_.emplace_back(entry);
}

bool WordList::occursAt(const std::vector<Token>& entry, const std::vector<std::string>& words,
                        size_t at) const {
    // Also keeps the index below inside words.
    if (at + entry.size() > words.size()) return false;
    for (size_t k = 0; k < entry.size(); ++k) {
        const auto& w = words[at + k];
        if (entry[k].whole ? w != entry[k].text : !w.starts_with(entry[k].text)) return false;
    }
    return true;
}

int WordList::countMatches(const std::vector<std::string>& foldedWords) const {
    int n = 0;
    for (const auto& entry : entries_) {
        for (size_t at = 0; at < foldedWords.size(); ++at) {
            if (occursAt(entry, foldedWords, at)) {
                ++n;
                break;
            }
        }
    }
    return n;
}

std::optional<std::string> WordList::firstMatch(const std::vector<std::string>& foldedWords) const {
    // The order of adding decides, not the position in the quote.
    for (size_t e = 0; e < entries_.size(); ++e) {
        for (size_t at = 0; at < foldedWords.size(); ++at) {
            if (occursAt(entries_[e], foldedWords, at)) return spelled_[e];
        }
    }
    return std::nullopt;
}

std::optional<std::map<std::string, WordList>> parseWordSections(std::string_view text, std::string& error) {
    std::map<std::string, WordList> sections;
    WordList* current = nullptr;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The cut comes before quotes are read, so "#" ends the line inside a phrase too.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) continue;
        line = line.substr(first);
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) {
                error = "line " + std::to_string(lineNumber) + ": unclosed section header";
                return std::nullopt;
            }
            // A repeated header goes on filling the same list. The pointer stays valid as sections
            // are added, since std::map does not move its elements.
            current = &sections[std::string(line.substr(1, close - 1))];
            continue;
        }
        if (!current) {
            error = "line " + std::to_string(lineNumber) + ": words before any section";
            return std::nullopt;
        }
        // Quoted phrases first, then the plain words between them.
        std::string rest;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') {
                const auto close = line.find('"', i + 1);
                if (close == std::string_view::npos) {
                    error = "line " + std::to_string(lineNumber) + ": unclosed quote";
                    return std::nullopt;
                }
                current->add(line.substr(i + 1, close - i - 1));
                // Moves to the closing quote; phrases reach the list before the plain words of
                // their line.
                i = close;
            } else {
                rest += line[i] == ',' ? ' ' : line[i];
            }
        }
        size_t pos = 0;
        while (pos < rest.size()) {
            const auto a = rest.find_first_not_of(" \t\r", pos);
            if (a == std::string::npos) break;
            const auto b = rest.find_first_of(" \t\r", a);
            // add copies what it keeps, so a view into rest is enough.
            current->add(
                std::string_view(rest).substr(a, b == std::string::npos ? std::string::npos : b - a));
            pos = b == std::string::npos ? rest.size() : b;
        }
    }
    return sections;
}

std::vector<std::string> foldedWords(std::string_view text) {
    return words(fold(text));
}

}  // namespace quotes
