#pragma once
// The quotes of `tabla` that a search field's text finds: how many, and one page of them at a time.
// The matches are counted once per query: turning the pages of the same query reads only the pages.
// The user's text reaches the statements only as bound values (see SearchQuery.h). No display code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Database.h"
#include "model/SearchQuery.h"

namespace brioluz {

// One row of a page of results, as stored.
struct FoundQuote {
    long long id = 0;
    std::string phrase, author;
    bool operator==(const FoundQuote&) const = default;
};

class SearchResults {
  public:
    // Counts the quotes that `fieldText` finds on `db` and makes it the query whose pages are read.
    // False, with one console line, when the count statement fails: the count is then 0 and the next
    // search counts again.
    bool countMatches(engine::Database& db, std::string_view fieldText);

    // Whether the last count that succeeded was for the same query as `fieldText`.
    bool countedFor(std::string_view fieldText) const;

    // Forgets the query and its count.
    void clear();

    int count() const { return count_; }
    int pages() const { return pageCount(count_); }

    // Up to kResultsPerPage matches of the counted query on page `page` (from 1), in table order. On a
    // failing statement, one console line and the rows read before the failure. The first page read
    // after a count is the one the count saw, without another pass over the table.
    std::vector<FoundQuote> readPage(engine::Database& db, int page);

  private:
    int count_ = 0;
    bool counted_ = false;
    MatchCondition condition_;
    std::optional<std::vector<FoundQuote>> firstPage_;
};

}  // namespace brioluz
