/*
 * Pairs the sections of a word file with the catalogue's categories by key, then counts for each
 * category how many of its entries a text holds. One missing, empty or surplus section makes the
 * whole parse fail, so a parsed object has words for every category.
 */
#include "CategoryWords.h"

namespace quotes {

std::optional<CategoryWords> CategoryWords::parse(std::string_view text, std::string& error) {
    auto sections = parseWordSections(text, error);
    if (!sections) return std::nullopt;
    CategoryWords words;
    for (int c = 0; c < catalogue::categoryCount; ++c) {
        const std::string key(catalogue::categoriesDB[c]);
        const auto it = sections->find(key);
        if (it == sections->end() || it->second.empty()) {
            error = "no words for the category " + key;
            return std::nullopt;
        }
        words.lists_[c] = std::move(it->second);
        // Each matched section is taken out, so whatever is left after the loop names no category.
        sections->erase(it);
    }
    if (!sections->empty()) {
        error = "a section names no category: " + sections->begin()->first;
        return std::nullopt;
    }
    return words;
}

CategoryScores CategoryWords::score(const std::vector<std::string>& foldedWords) const {
    CategoryScores scores{};
    for (int c = 0; c < catalogue::categoryCount; ++c)
        scores[c] = lists_[c].countMatches(foldedWords);
    return scores;
}

}  // namespace quotes
