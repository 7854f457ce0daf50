/*
 * Cleans raw attributions into author names and maps those names through a hand-written table. The
 * parse function builds the table from text, learnNames adds the spellings seen in the sources,
 * and resolve uses both to give the author to show. Names should be learned before resolve is
 * called, since a shortened name is completed only from those already known.
 */
#include "AuthorName.h"

#include "PhraseText.h"

namespace quotes {
namespace {

// Counts the letters of the last word before `end`, so an initial ("H. G. Wells") is not taken for the
// end of the name.
int lastWordLength(std::string_view s, size_t end) {
    // Counts bytes, so an accented letter in UTF-8 adds two.
    int n = 0;
    while (end > 0 && s[end - 1] != ' ' && s[end - 1] != '.') {
        --end;
        ++n;
    }
    return n;
}

}  // namespace

std::string cleanAttribution(std::string_view attribution) {
    std::string_view name = trim(attribution);
    // "Séneca. (2 a.C-65) Filósofo latino." is cut to "Séneca. " here, and the steps below remove
    // the dot.
    if (const auto cut = name.find_first_of("(,;"); cut != std::string_view::npos) name = name.substr(0, cut);
    // "Bob Dylan. Cantautor inglés": a dot after a whole word ends the name.
    for (size_t dot = name.find(". "); dot != std::string_view::npos; dot = name.find(". ", dot + 1)) {
        // In "H. G. Wells. Escritor" the first two dots follow words of length 1 and are passed
        // over; the third follows "Wells", length 5, and ends the name.
        if (lastWordLength(name, dot) >= 3) {
            name = name.substr(0, dot);
            break;
        }
    }
    name = trim(name);
    // A dot at the very end has no space after it, so the search above does not find it.
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.remove_suffix(1);
    return collapseSpaces(name);
}

std::optional<AuthorTable> AuthorTable::parse(std::string_view text, std::string& error) {
    AuthorTable table;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so error messages give the line's
        // real place in the text.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const auto arrow = line.find("=>");
        if (arrow == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + " has no \"=>\"";
            return std::nullopt;
        }
        std::string raw(trim(line.substr(0, arrow)));
        std::string clean(trim(line.substr(arrow + 2)));
        if (raw.empty() || clean.empty()) {
            error = "line " + std::to_string(lineNumber) + " has an empty side";
            return std::nullopt;
        }
        // Prefix rows keep the order of the table, and the first match wins in lookup; for exact
        // rows a later duplicate replaces the earlier one.
        if (raw.back() == '*') {
            raw.pop_back();
            table.prefixes_.emplace_back(std::move(raw), std::move(clean));
        } else {
            table.exact_[std::move(raw)] = std::move(clean);
        }
    }
    return table;
}

void AuthorTable::learnNames(const std::vector<std::string>& names) {
    known_.insert(names.begin(), names.end());
}

// An exact row takes precedence over every prefix row, wherever the two stand in the table.
std::optional<std::string> AuthorTable::lookup(const std::string& name) const {
    if (const auto it = exact_.find(name); it != exact_.end()) return it->second;
    for (const auto& [prefix, clean] : prefixes_) {
        if (name.starts_with(prefix)) return clean;
    }
    return std::nullopt;
}

std::optional<std::string> AuthorTable::resolve(const std::string& cleanName) const {
    std::string name = cleanName;
    if (name.empty()) return std::string("-");
    // Names the table already covers are not completed. The set is sorted, so all names beginning
    // with this one follow each other from lower_bound on.
    if (!lookup(name)) {
        // A name that another source spells one or two letters longer was cut short in the file.
        for (auto it = known_.lower_bound(name); it != known_.end() && it->starts_with(name); ++it) {
            // With "Albert Einstein" known, "Albert Einste" lacks two letters and is completed.
            const int extra = utf8Length(*it) - utf8Length(name);
            if (extra >= 1 && extra <= 2) {
                name = *it;
                break;
            }
        }
    }
    // Looked up again because the completed name may have a row of its own; a name without one is
    // shown as it is.
    const auto mapped = lookup(name);
    const std::string shown = mapped.value_or(name);
    if (shown == "!") return std::nullopt;
    return shown;
}

}  // namespace quotes
