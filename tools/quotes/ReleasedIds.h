#pragma once
// The ids of the released database, and the ids given to the lines of a new build: a line that is the
// same quote as a released one keeps its id, so a favourite carried over by id stays on its quote.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

struct ReleasedLine {
    int id = 0;
    std::string text;  // as stored, without the "//(Name)" piece
    std::string author;
};

// Parses released-ids.tsv: "#" comment lines, then id, phrase and author separated by tabs. A last
// "//(author)" piece of the phrase is dropped, since the builder adds or leaves it out by a draw.
std::optional<std::vector<ReleasedLine>> parseReleasedIds(std::string_view text, std::string& error);

enum class IdMatch {
    exact,      // the same text
    corrected,  // the same text but for case, accents, punctuation, spacing or a reviewed mend
    overlap,    // nearly the same words
    reassigned  // a new line, given an id whose released quote is no longer shipped (or a new id)
};

struct IdAssignment {
    std::vector<int> ids;      // per line, in the order given: its id, 1..lines.size() without gaps
    std::vector<IdMatch> how;  // per line: how the id was found
    std::vector<int> matched;  // per line: the released line it kept, or -1
    std::vector<int> freed;    // released ids in range whose quote is gone, now held by another line
};

// Words shared over words in either (1 for the same set of words), on folded words.
double wordOverlap(std::string_view one, std::string_view other);

// Gives each line an id. A line keeps the id of a released line that is the same quote: first by the
// same text, then by the same duplicateKey of its text or of `mend` applied to the released text, then
// by a word overlap of at least `minOverlap` (both texts of at least four words; best pairs first). Each
// released line is kept at most once. The other lines, in the order given, take the ids left free in
// ascending order.
template <typename Mend>
IdAssignment assignIds(const std::vector<std::string>& lines, const std::vector<ReleasedLine>& released,
                       Mend mend, double minOverlap);

IdAssignment assignIdsWithMended(const std::vector<std::string>& lines,
                                 const std::vector<ReleasedLine>& released,
                                 const std::vector<std::string>& mendedReleased, double minOverlap);

template <typename Mend>
IdAssignment assignIds(const std::vector<std::string>& lines, const std::vector<ReleasedLine>& released,
                       Mend mend, double minOverlap) {
    std::vector<std::string> mended;
    mended.reserve(released.size());
    for (const auto& r : released)
        mended.push_back(mend(r.text));
    return assignIdsWithMended(lines, released, mended, minOverlap);
}

}  // namespace quotes
