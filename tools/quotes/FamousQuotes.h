#pragma once
// The famous quotations and folk sayings taken from the fortunes-es files, curated by the reviewed lists
// in the repository: which files are read, the author table, the tone word lists and the exclusion list.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AuthorName.h"
#include "Quote.h"
#include "WordList.h"

namespace quotes {

struct Curation {
    std::map<std::string, std::string> fileModes;  // fortune file name → "quotes" or "sayings"
    AuthorTable authors;
    std::map<std::string, WordList> tone;  // offensive, gloom, sad, upbeat, advice, saying
    std::set<std::string> excluded;        // duplicate keys of reviewed lines left out
    std::set<std::string> reserve;         // reviewed lines fit to ship, taken only when the count needs them
    // Reviewed mends of words the files damaged into other real words ("a el" for "a él"): a fragment of
    // a text and what replaces it.
    std::vector<std::pair<std::string, std::string>> corrections;

    const WordList& list(const std::string& name) const;
};

// The text with every reviewed correction whose fragment it holds applied.
std::string applyCorrections(std::string text,
                             const std::vector<std::pair<std::string, std::string>>& corrections);

// Reads "fragment => replacement" lines ("#" comments); fails with a message.
std::optional<std::vector<std::pair<std::string, std::string>>> parseCorrections(const std::string& text,
                                                                                 std::string& error);

// Reads files.txt, authors.txt, tone.txt, excluded.txt, reserve.txt and corrections.txt from `folder`; fails
// with a message.
std::optional<Curation> loadCuration(const std::filesystem::path& folder, std::string& error);

struct FamousQuotes {
    std::vector<Quote> quotes;
    std::map<std::string, int> dropped;     // reason → count, for the report
    std::vector<std::string> droppedLines;  // "file: reason: text", for reviewing the lists
    int read = 0;
};

// `relevance` tells how many category words a quote's folded words hold: a quotation needs two upbeat
// or category words to say something the collection is for.
FamousQuotes readFamousQuotes(const std::filesystem::path& fortunesFolder, const Curation& curation,
                              const std::function<int(const std::vector<std::string>&)>& relevance);

}  // namespace quotes
