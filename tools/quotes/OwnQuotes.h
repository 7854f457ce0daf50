#pragma once
// Reading the quotes written for the app: one file per primary category, "<file key>.txt" or
// "<file key>-<letter>.txt", where the file key is the category key without accents.
#include <filesystem>
#include <string>
#include <vector>

#include "Quote.h"

namespace quotes {

struct OwnQuotes {
    std::vector<Quote> quotes;
    std::vector<std::string> problems;  // one line per rejected line or unknown file, for the report
};

// Lines are trimmed; "#" lines and blank lines are skipped. A line outside 20 to 280 characters (90 for
// "estados"), with a backtick or not valid UTF-8 is left out and reported.
OwnQuotes readOwnQuotes(const std::filesystem::path& folder);

// The category index (label order) of a file key, or -1.
int categoryOfFileKey(const std::string& fileKey);

}  // namespace quotes
