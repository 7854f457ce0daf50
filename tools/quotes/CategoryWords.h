#pragma once
// The words related to each category, and a quote's relevance to every category.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WordList.h"
#include "content/Catalogue.h"

namespace quotes {

using CategoryScores = std::array<int, catalogue::categoryCount>;

class CategoryWords {
  public:
    // One section per category key; every key must have one.
    static std::optional<CategoryWords> parse(std::string_view text, std::string& error);
    // How many of each category's entries occur in the folded words (label order).
    CategoryScores score(const std::vector<std::string>& foldedWords) const;

  private:
    std::array<WordList, catalogue::categoryCount> lists_;
};

}  // namespace quotes
