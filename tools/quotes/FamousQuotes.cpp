/*
 * Loads the curation lists and passes each fortune entry through a chain of filters, giving the
 * quotes kept and a reason for each entry dropped. An entry is corrected first, and its length,
 * words and duplicate key are then taken from the corrected text. The first filter that fails
 * decides the reason, so the order of the tests shapes the report as well as the result. Reserve
 * lines skip the tone and subject tests but not the earlier ones.
 */
#include "FamousQuotes.h"

#include <sstream>

#include "FortuneFile.h"
#include "PhraseText.h"
#include "TextFile.h"

namespace quotes {
namespace {

// Both bounds are inclusive: lengths 20 and 280 pass, 19 and 281 are dropped.
constexpr int kMinLength = 20;
constexpr int kMaxLength = 280;

// Gives the trimmed lines that still hold something once comments are cut. A '#' starts a comment
// wherever it stands, so no entry in a curation file can contain one.
std::vector<std::string> contentLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // Both positions are inclusive, hence the + 1: in "  ab " the first is 2 and the last 3,
        // which gives two characters.
        lines.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    }
    return lines;
}

// Marks in a fortune that it is a dialogue, a list or a joke set out on the page, not a quotation.
bool looksLaidOut(const FortuneEntry& entry) {
    for (const auto& line : entry.lines) {
        if (line.find('/') != std::string::npos || line.find('`') != std::string::npos) return true;
        if (line.starts_with("- ") || line.starts_with("* ") || line.find(" - ") == 0) return true;
        if (line.find("http") != std::string::npos || line.find('@') != std::string::npos) return true;
        // Punctuation set loose from its word: the entry was damaged in the file.
        if (line.find(" .") != std::string::npos || line.find(" ,") != std::string::npos) return true;
        if (line.find("Gracias a") != std::string::npos) return true;
        // A short label alone on its line, such as a speaker's name: in "JUAN:" the colon is at 4
        // and the size is 5, so it matches. A colon with text after it, or one at position 14 or
        // later, does not.
        if (line.find(':') != std::string::npos && line.find(':') < 14 && line.find(':') + 1 == line.size())
            return true;
    }
    return false;
}

}  // namespace

// Corrections run in list order, so a later one sees what the earlier ones wrote. The fragment
// must not be empty, since an empty one matches everywhere and the loop would not end.
std::string applyCorrections(std::string text,
                             const std::vector<std::pair<std::string, std::string>>& corrections) {
    for (const auto& [wrong, right] : corrections) {
        // The search resumes after the inserted text, so a replacement that contains its own
        // fragment is not replaced again.
        for (auto at = text.find(wrong); at != std::string::npos; at = text.find(wrong, at + right.size()))
            text.replace(at, wrong.size(), right);
    }
    return text;
}

std::optional<std::vector<std::pair<std::string, std::string>>> parseCorrections(const std::string& text,
                                                                                 std::string& error) {
    std::vector<std::pair<std::string, std::string>> corrections;
    for (const auto& line : contentLines(text)) {
        const auto arrow = line.find(" => ");
        // The separator is four characters long: in "ab => c" it starts at 2 and the replacement
        // at 6, just inside the size of 7. An empty fragment or an empty replacement is refused.
        if (arrow == std::string::npos || arrow == 0 || arrow + 4 >= line.size()) {
            error = "not \"fragment => replacement\": " + line;
            return std::nullopt;
        }
        corrections.emplace_back(line.substr(0, arrow), line.substr(arrow + 4));
    }
    return corrections;
}

const WordList& Curation::list(const std::string& name) const {
    // The empty list is static because a reference to it is returned. A section absent from
    // tone.txt thus reads as a list with no words, not as an error.
    static const WordList kEmpty;
    const auto it = tone.find(name);
    return it == tone.end() ? kEmpty : it->second;
}

std::optional<Curation> loadCuration(const std::filesystem::path& folder, std::string& error) {
    Curation curation;
    const auto files = readWhole(folder / "files.txt");
    const auto authors = readWhole(folder / "authors.txt");
    const auto tone = readWhole(folder / "tone.txt");
    const auto excluded = readWhole(folder / "excluded.txt");
    const auto reserve = readWhole(folder / "reserve.txt");
    const auto corrections = readWhole(folder / "corrections.txt");
    if (!files || !authors || !tone || !excluded || !reserve || !corrections) {
        error = "cannot read the curation files in " + folder.string();
        return std::nullopt;
    }
    for (const auto& line : contentLines(*files)) {
        std::istringstream in(line);
        std::string name, mode;
        in >> name >> mode;
        // A line with a file name alone leaves the mode empty and is refused here too.
        if (mode != "quotes" && mode != "sayings") {
            error = "files.txt: unknown mode for " + name;
            return std::nullopt;
        }
        curation.fileModes[name] = mode;
    }
    auto table = AuthorTable::parse(*authors, error);
    if (!table) {
        error = "authors.txt: " + error;
        return std::nullopt;
    }
    curation.authors = std::move(*table);
    auto sections = parseWordSections(*tone, error);
    if (!sections) {
        error = "tone.txt: " + error;
        return std::nullopt;
    }
    curation.tone = std::move(*sections);
    // Lines are stored under the same key that readFamousQuotes computes from the corrected text,
    // so excluded.txt and reserve.txt should quote the wording after corrections.
    for (const auto& line : contentLines(*excluded))
        curation.excluded.insert(duplicateKey(line));
    for (const auto& line : contentLines(*reserve))
        curation.reserve.insert(duplicateKey(line));
    auto mends = parseCorrections(*corrections, error);
    if (!mends) {
        error = "corrections.txt: " + error;
        return std::nullopt;
    }
    curation.corrections = std::move(*mends);
    return curation;
}

FamousQuotes readFamousQuotes(const std::filesystem::path& fortunesFolder, const Curation& curation,
                              const std::function<int(const std::vector<std::string>&)>& relevance) {
    FamousQuotes result;
    // Every name of every file read is learnt first, so a name cut short in one entry can be completed
    // from its whole spelling in another.
    std::map<std::string, std::vector<FortuneEntry>> entriesByFile;
    std::vector<std::string> names;
    for (const auto& [file, mode] : curation.fileModes) {
        const auto contents = readWhole(fortunesFolder / (file + ".fortunes"));
        if (!contents) {
            // A missing file is counted among the drops and the run goes on with the other files.
            ++result.dropped["missing file " + file];
            continue;
        }
        auto entries = parseFortuneFile(*contents);
        for (const auto& e : entries)
            names.push_back(cleanAttribution(e.attribution));
        entriesByFile[file] = std::move(entries);
    }
    // Learning names changes the table, so it is done on a copy and the curation stays as loaded.
    AuthorTable authors = curation.authors;
    authors.learnNames(names);

    for (const auto& [file, entries] : entriesByFile) {
        const bool sayings = curation.fileModes.at(file) == "sayings";
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& entry = entries[i];
            ++result.read;
            // The detail goes only into the line listed, not into the counter's key, so gloom
            // drops for different words add up under the one reason "tone".
            auto drop = [&](const std::string& reason, const std::string& detail = "") {
                ++result.dropped[reason];
                result.droppedLines.push_back(file + ": " + reason + detail + ": " +
                                              joinFortuneLines(entry.lines));
            };
            // This looks at how separate lines begin and end, so it has to run before they are
            // joined.
            if (looksLaidOut(entry)) {
                drop("laid out");
                continue;
            }
            // Fragments are matched against the joined text, so one may span a line break of the
            // entry, and before quotationMarks has run.
            const std::string text =
                quotationMarks(applyCorrections(joinFortuneLines(entry.lines), curation.corrections));
            const int length = utf8Length(text);
            // Text that is not valid UTF-8 is also reported under "length".
            if (!isValidUtf8(text) || length < kMinLength || length > kMaxLength) {
                drop("length");
                continue;
            }
            // Sayings take "-", the mark for no author, without consulting the table. For
            // quotations an empty result means the entry is left out.
            const auto author = sayings ? std::optional<std::string>("-")
                                        : authors.resolve(cleanAttribution(entry.attribution));
            if (!author) {
                drop("author left out");
                continue;
            }
            const auto folded = foldedWords(text);
            if (curation.list("offensive").countMatches(folded) > 0) {
                drop("offensive");
                continue;
            }
            const std::string key = duplicateKey(text);
            if (curation.excluded.count(key)) {
                drop("excluded");
                continue;
            }
            // A reviewed reserve line has been read by a person: the word lists below do not overrule it.
            const bool reserve = curation.reserve.count(key) > 0;
            if (const auto word = curation.list("gloom").firstMatch(folded); word && !reserve) {
                drop("tone", " (" + *word + ")");
                continue;
            }
            const int upbeat = curation.list("upbeat").countMatches(folded);
            // A saying needs at least one match in each of the two lists; one without the other is
            // dropped.
            if (sayings && !reserve &&
                (curation.list("advice").countMatches(folded) == 0 ||
                 curation.list("saying").countMatches(folded) == 0)) {
                drop("saying without advice");
                continue;
            }
            const int related = relevance(folded);
            // The two counts are added: one upbeat word and one category word make 2 and pass,
            // while a single upbeat word with no category word makes 1 and is dropped. Sayings
            // have had their own test above.
            if (!sayings && !reserve && upbeat + related < 2) {
                drop("off the subjects");
                continue;
            }
            // Entries are numbered from 1 within their file, counting the dropped ones, so the
            // number still points to the entry's place in the source.
            result.quotes.push_back({text, *author, sayings ? Origin::saying : Origin::famous, file,
                                     static_cast<int>(i + 1), -1, reserve});
        }
    }
    return result;
}

}  // namespace quotes
