/*
 * Parses a table of verdicts on famous lines and looks up the verdict for a given text. Each row
 * is checked in full, and the first bad or repeated row ends the parse with its line number, so a
 * parsed table holds only consistent rows. Rows are stored and found by duplicate key, which means
 * a lookup matches whatever texts that key treats as the same.
 */
#include "FamousReview.h"

#include <algorithm>
#include <sstream>

#include "PhraseText.h"
#include "TextFile.h"

namespace quotes {
namespace {

// This one table serves both reading and naming. A verdict without an entry here would be refused
// by parseRow and shown as "?" by verdictName.
constexpr std::pair<Verdict, const char*> kVerdicts[] = {{Verdict::keep, "keep"},
                                                         {Verdict::corrected, "corrected"},
                                                         {Verdict::anonymous, "anonymous"},
                                                         {Verdict::none, "none"},
                                                         {Verdict::dropped, "dropped"}};

// The result is the label-order index, the same numbering the tags use.
std::optional<int> categoryOfKey(std::string_view key) {
    const auto& keys = catalogue::categoriesDB;
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return std::nullopt;
    return static_cast<int>(it - keys.begin());
}

// The row's fields, or a reason it has none.
std::optional<ReviewedLine> parseRow(std::string_view row, std::string& reason) {
    std::vector<std::string> fields;
    // Only the first three separators split the row, and the rest is the text, which may therefore
    // contain " | " itself.
    for (int k = 0; k < 3; ++k) {
        const auto bar = row.find(" | ");
        if (bar == std::string_view::npos) {
            reason = "not \"verdict | author | categories | text\"";
            return std::nullopt;
        }
        fields.emplace_back(trim(row.substr(0, bar)));
        row.remove_prefix(bar + 3);
    }
    ReviewedLine line;
    line.text = std::string(trim(row));
    const auto verdict = std::find_if(std::begin(kVerdicts), std::end(kVerdicts),
                                      [&](const auto& v) { return fields[0] == v.second; });
    if (verdict == std::end(kVerdicts)) {
        reason = "unknown verdict \"" + fields[0] + "\"";
        return std::nullopt;
    }
    line.verdict = verdict->first;
    line.author = fields[1];
    const bool named = line.verdict == Verdict::keep || line.verdict == Verdict::corrected;
    // Keep and corrected need a name, while the other verdicts need "-". For keep with "-" both
    // sides are true and the row is refused; for none with a name both are false and it is refused
    // too.
    if (line.author.empty() || (line.author == "-") == named) {
        reason = std::string("author \"") + line.author + "\" does not fit the verdict " + verdict->second;
        return std::nullopt;
    }
    std::istringstream keys(fields[2]);
    std::string key;
    while (keys >> key) {
        // A "-" stands for no category, so a row holding only that ends with an empty list.
        if (key == "-") continue;
        const auto c = categoryOfKey(key);
        if (!c) {
            reason = "unknown category \"" + key + "\"";
            return std::nullopt;
        }
        line.categories.push_back(*c);
    }
    // This runs after the keys are read, so an unknown key in a dropped row is reported as unknown
    // first.
    if (line.verdict == Verdict::dropped && !line.categories.empty()) {
        reason = "categories \"" + fields[2] + "\": a dropped line takes none";
        return std::nullopt;
    }
    if (line.text.empty()) {
        reason = "no text";
        return std::nullopt;
    }
    return line;
}

}  // namespace

const char* verdictName(Verdict v) {
    for (const auto& [verdict, name] : kVerdicts) {
        if (verdict == v) return name;
    }
    return "?";
}

std::optional<FamousReview> FamousReview::parse(std::string_view text, std::string& error) {
    FamousReview review;
    for (const auto& [number, content] : tableRows(text)) {
        std::string reason;
        auto line = parseRow(content, reason);
        if (!line) {
            error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        // The number is kept with the row so that a later duplicate can point back to it.
        line->line = number;
        auto key = duplicateKey(line->text);
        // Two rows with the same key could give one text two verdicts, so the second is an error
        // even when both agree.
        if (const auto it = review.rows_.find(key); it != review.rows_.end()) {
            error = "line " + std::to_string(number) + ": reviewed already at line " +
                    std::to_string(it->second.line);
            return std::nullopt;
        }
        review.rows_.emplace(std::move(key), std::move(*line));
    }
    return review;
}

// Gives null when the text has no row. The pointer leads into this object's own map, so it must
// not outlive the object.
const ReviewedLine* FamousReview::find(std::string_view text) const {
    const auto it = rows_.find(duplicateKey(text));
    return it == rows_.end() ? nullptr : &it->second;
}

}  // namespace quotes
