#pragma once
// The reviewed table of famous lines: for every quotation and saying the fortunes files give the
// collection, what a reader decided: whether its author stands, the author shown, and the categories it
// belongs to by meaning. A line missing from the table, or dropped there, is not shipped.
//
// One line a row, fields split by " | ":   verdict | author | categories | text
//   keep       the attribution is well established; author as shown
//   corrected  the line is known to be someone else's; the true author is shown
//   anonymous  the attribution cannot be stood behind; the line stays with author "-"
//   none       the source names no one (a proverb, a saying); author "-"
//   dropped    left out (a second version of a saying, a translation that changes the meaning, no
//              category it fits); categories "-"
// Categories are category keys separated by spaces, the best fitting first; "-" leaves the line out because
// no category fits it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Catalogue.h"

namespace quotes {

enum class Verdict { keep, corrected, anonymous, none, dropped };

struct ReviewedLine {
    Verdict verdict = Verdict::none;
    std::string author = "-";
    std::vector<int> categories;  // category indices, best fitting first; none: left out
    std::string text;
    int line = 0;  // in the table, for messages
};

class FamousReview {
  public:
    // Fails with the line and the reason on a malformed row, an unknown verdict or category, an author
    // that does not fit the verdict, or a text reviewed twice.
    static std::optional<FamousReview> parse(std::string_view text, std::string& error);

    // The row whose text is `text` up to punctuation, case and accents; nothing when unreviewed.
    const ReviewedLine* find(std::string_view text) const;
    const std::map<std::string, ReviewedLine>& rows() const { return rows_; }

  private:
    std::map<std::string, ReviewedLine> rows_;  // by duplicate key
};

const char* verdictName(Verdict v);

}  // namespace quotes
