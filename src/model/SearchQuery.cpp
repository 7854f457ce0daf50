/*
 * Turns the text of a search field into SQL. parseSearch cuts the text into terms, matchCondition
 * gives each term's LIKE patterns a placeholder and a value in the same order, and the statement
 * builders wrap that condition.
 */
#include "model/SearchQuery.h"

#include "content/Text.h"

namespace brioluz {

namespace {
constexpr std::string_view kEitherOr = "|";

bool quoted(std::string_view t) {
    // The length test keeps a lone quotation mark, which is both first and last, an ordinary term.
    return t.size() >= 2 && t.front() == '"' && t.back() == '"';
}

SearchTerm readTerm(std::string_view piece) {
    if (quoted(piece)) return {std::string(piece.substr(1, piece.size() - 2)), true};
    return {std::string(piece), false};
}

// The LIKE patterns of one term; a phrase matches the term when it matches any of them.
std::vector<std::string> patterns(const SearchTerm& t) {
    // The word must be followed by a space, a full stop and space, or a comma and space, or open
    // the phrase.
    if (t.exactWord)
        return {"% " + t.text + " %", "% " + t.text + ". %", "% " + t.text + ", %", t.text + " %"};
    return {t.text + "%", "% " + t.text + "%"};
}
}  // namespace

std::vector<SearchTerm> parseSearch(std::string_view fieldText) {
    const std::string text = trim(fieldText);
    if (text.empty()) return {};
    if (text.find(kEitherOr) != std::string::npos) {
        const std::vector<std::string> pieces = split(text, kEitherOr);
        // Pieces after the second are dropped: "a|b|c" searches for a or b.
        return {readTerm(pieces[0]), readTerm(pieces[1])};
    }
    return {readTerm(text)};
}

MatchCondition matchCondition(const std::vector<SearchTerm>& terms) {
    MatchCondition c;
    for (const SearchTerm& t : terms) {
        for (std::string& p : patterns(t)) {
            c.sql += c.values.empty() ? "phrase LIKE ?" : " OR phrase LIKE ?";
            c.values.push_back(std::move(p));
        }
    }
    // A false condition keeps the statement valid while finding no row.
    if (c.values.empty()) c.sql = "0";
    return c;
}

std::string matchStatement(const MatchCondition& condition) {
    return "SELECT id, phrase, author FROM tabla WHERE " + condition.sql;
}

std::string pageStatement(const MatchCondition& condition) {
    return matchStatement(condition) + " LIMIT " + std::to_string(kResultsPerPage) + " OFFSET ?";
}

int pageCount(int count) {
    // Rounds up: 41 results give 60 / 20 = 3 pages, 40 give 59 / 20 = 2.
    return count <= 0 ? 0 : (count + kResultsPerPage - 1) / kResultsPerPage;
}

int pageOffset(int page) {
    return kResultsPerPage * (page < 1 ? 0 : page - 1);
}

}  // namespace brioluz
