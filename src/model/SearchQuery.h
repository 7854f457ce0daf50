#pragma once
// The search field's small query language and the statements it becomes. A word-start term finds
// phrases where a word begins with it; a term between straight double quotes finds it as a whole word;
// "a|b" finds either. Matching is SQLite's LIKE on `phrase`: the user's text only ever reaches the
// statements as bound values, so "%" and "_" keep their LIKE meaning and nothing else can be injected.

#include <string>
#include <string_view>
#include <vector>

namespace brioluz {

inline constexpr int kResultsPerPage = 20;

struct SearchTerm {
    std::string text;
    bool exactWord = false;
    bool operator==(const SearchTerm&) const = default;
};

// The terms of the field's text: none for an empty query, one, or two for an either-or query.
std::vector<SearchTerm> parseSearch(std::string_view fieldText);

// A WHERE condition with ? placeholders and the values to bind to them, in order.
struct MatchCondition {
    std::string sql;
    std::vector<std::string> values;
};
MatchCondition matchCondition(const std::vector<SearchTerm>& terms);

// The statement reading every matching row in table order (`id`, `phrase`, `author`), and the one reading a
// page of them (the same columns; the offset is bound after the condition's values).
std::string matchStatement(const MatchCondition& condition);
std::string pageStatement(const MatchCondition& condition);

// Pages of kResultsPerPage for `count` results (0 for none), and where page `page` (from 1) starts.
int pageCount(int count);
int pageOffset(int page);

}  // namespace brioluz
