#pragma once
// Writing the shipped quote database: table `tabla` with id, source, phrase, author, favourites and one
// flag column per category in reminder-code order, ids 1..n in stored order.
#include <filesystem>
#include <string>
#include <vector>

#include "CategoryAssignment.h"

namespace quotes {

struct StoredQuote {
    std::string source;  // where the quote comes from; the app never reads it
    std::string phrase;  // encoded: "//" between lines, optionally a last "(Name)" piece
    std::string author;  // "-" for none
    Tags tags;           // label order
};

// Replaces `target` atomically; the same rows always give the same bytes (fixed page size, no journal,
// vacuumed). Fails with a reason.
bool writeQuoteDatabase(const std::filesystem::path& target, const std::vector<StoredQuote>& rows,
                        std::string& error);

}  // namespace quotes
