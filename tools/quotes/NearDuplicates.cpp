/*
 * Compares a new text with the kept ones that share a long word, found through byWord_, and keeps
 * it when none overlaps enough.
 */
#include "NearDuplicates.h"

#include "PhraseText.h"

namespace quotes {

int NearDuplicates::keep(std::string_view text) {
    std::set<std::string> content;
    for (auto& word : words(fold(text))) {
        if (word.size() >= 4) content.insert(std::move(word));
    }
    // A text with fewer than three such words is kept without comparison.
    if (content.size() >= 3) {
        std::map<int, int> shared;
        for (const auto& word : content) {
            if (const auto it = byWord_.find(word); it != byWord_.end()) {
                for (int other : it->second)
                    ++shared[other];
            }
        }
        for (const auto& [other, count] : shared) {
            // Sets of 3 and 4 words sharing 3 give 4 here, and 3 reaches 0.75 * 4: a variant.
            const size_t all = content.size() + kept_[other].size() - count;
            if (count >= kOverlap * all) return other;
        }
    }
    const int index = static_cast<int>(kept_.size());
    for (const auto& word : content)
        byWord_[word].push_back(index);
    kept_.push_back(std::move(content));
    return -1;
}

}  // namespace quotes
