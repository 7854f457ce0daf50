/*
 * Runs a search in two stages that share the stored condition. countMatches builds the condition,
 * counts its rows and keeps the first twenty; readPage then serves those or queries a page with
 * the same condition. Until a count has succeeded, readPage returns nothing.
 */
#include "model/SearchResults.h"

#include <iostream>
#include <utility>

namespace brioluz {

namespace {
engine::Statement prepareBound(engine::Database& db, const std::string& sql,
                               const std::vector<std::string>& values) {
    engine::Statement s = db.prepare(sql);
    int index = 0;
    for (const std::string& v : values) {
        // An invalid statement goes back unbound, and the caller reads its status.
        if (!s.isValid()) break;
        // SQLite numbers placeholders from 1, hence the increment before use.
        s.bind(++index, std::string_view(v));
    }
    return s;
}

FoundQuote foundQuote(const engine::SqlRow& row) {
    return {row.integer("id").value_or(0), row.text("phrase").value_or(""), row.text("author").value_or("")};
}
}  // namespace

bool SearchResults::countMatches(engine::Database& db, std::string_view fieldText) {
    // Clearing first means a failure below cannot leave the previous query's results in place.
    clear();
    MatchCondition condition = matchCondition(parseSearch(fieldText));
    // One pass over the table counts the matches and keeps the first page's, which a search reads next.
    engine::Statement s = prepareBound(db, matchStatement(condition), condition.values);
    if (!s.isValid()) {
        std::cout << "search: the count statement failed: " << s.status().message << "\n";
        return false;
    }
    int n = 0;
    std::vector<FoundQuote> first;
    const engine::SqlStatus status = s.run([&n, &first](const engine::SqlRow& row) {
        // With 45 matches, n reaches 45 while the first 20 rows are kept.
        if (++n <= kResultsPerPage) first.push_back(foundQuote(row));
    });
    if (!status) {
        std::cout << "search: the count statement failed: " << status.message << "\n";
        return false;
    }
    // The members change only after the whole run succeeded, so a partial count is never stored.
    count_ = n;
    counted_ = true;
    condition_ = std::move(condition);
    firstPage_ = std::move(first);
    return true;
}

bool SearchResults::countedFor(std::string_view fieldText) const {
    if (!counted_) return false;
    const MatchCondition condition = matchCondition(parseSearch(fieldText));
    // Comparing built conditions makes differently typed texts with the same patterns one query.
    return condition.sql == condition_.sql && condition.values == condition_.values;
}

void SearchResults::clear() {
    count_ = 0;
    counted_ = false;
    condition_ = {};
    firstPage_.reset();
}

std::vector<FoundQuote> SearchResults::readPage(engine::Database& db, int page) {
    std::vector<FoundQuote> found;
    if (!counted_) return found;
    // The first page as the count saw it, once; after that it is read again like any page.
    std::optional<std::vector<FoundQuote>> first = std::exchange(firstPage_, std::nullopt);
    // The exchange has already emptied the kept page, so asking for page 2 first gives it up too.
    // A page below 1 has offset 0 and counts as the first.
    if (first && pageOffset(page) == 0) return std::move(*first);
    engine::Statement s = prepareBound(db, pageStatement(condition_), condition_.values);
    // The offset's placeholder follows the condition's: two patterns take 1 and 2, the offset 3.
    if (s.isValid()) s.bind(static_cast<int>(condition_.values.size()) + 1, pageOffset(page));
    const engine::SqlStatus status =
        s.isValid() ? s.run([&found](const engine::SqlRow& row) { found.push_back(foundQuote(row)); })
                    : s.status();
    if (!status) std::cout << "search: reading a page of results failed: " << status.message << "\n";
    return found;
}

}  // namespace brioluz
