/*
 * Turns a folder of text files into quotes, each tagged with the category its file name stands
 * for. A file whose name matches no category, or a line that breaks a rule, becomes a message in
 * problems, and reading goes on with the next. A folder that cannot be opened yields one message
 * and no quotes.
 */
#include "OwnQuotes.h"

#include <algorithm>
#include <fstream>

#include "PhraseText.h"
#include "content/Catalogue.h"

namespace quotes {
namespace {

constexpr int kMinLength = 20;
constexpr int kMaxLength = 280;
constexpr int kMaxStatusLength = 90;

// "aliento-b" → "aliento"; "accion" stays.
std::string fileKeyOf(const std::string& stem) {
    // A dash marks a part of a category only with exactly one byte after it.
    const auto dash = stem.rfind('-');
    if (dash != std::string::npos && dash + 2 == stem.size()) return stem.substr(0, dash);
    return stem;
}

}  // namespace

int categoryOfFileKey(const std::string& fileKey) {
    for (int c = 0; c < catalogue::categoryCount; ++c) {
        // Category keys may carry accents and file keys do not, so the category key is folded
        // before the comparison.
        if (fold(catalogue::categoriesDB[c]) == fileKey) return c;
    }
    return -1;
}

OwnQuotes readOwnQuotes(const std::filesystem::path& folder) {
    OwnQuotes result;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    if (ec) {
        result.problems.push_back(folder.string() + ": " + ec.message());
        return result;
    }
    // Directory order is unspecified; sorting gives the quotes of the same files the same order on
    // every run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string stem = path.stem().string();
        const int category = categoryOfFileKey(fileKeyOf(stem));
        if (category < 0) {
            result.problems.push_back(path.filename().string() + ": no category has this file key");
            continue;
        }
        const int maxLength = catalogue::categoriesDB[category] == "estados" ? kMaxStatusLength : kMaxLength;
        std::ifstream in(path, std::ios::binary);
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            // Counted before any line is skipped, so the reported numbers match the file.
            ++lineNumber;
            const std::string text = collapseSpaces(trim(line));
            if (text.empty() || text.front() == '#') continue;
            const auto where = path.filename().string() + ":" + std::to_string(lineNumber);
            const int length = utf8Length(text);
            // The length means characters only for valid UTF-8, so this test comes ahead of the
            // length test.
            if (!isValidUtf8(text)) {
                result.problems.push_back(where + ": not valid UTF-8");
            } else if (text.find('`') != std::string::npos) {
                result.problems.push_back(where + ": holds a backtick");
            } else if (length < kMinLength || length > maxLength) {
                result.problems.push_back(where + ": " + std::to_string(length) + " characters");
            } else {
                result.quotes.push_back({text, "-", Origin::own, stem, lineNumber, category});
            }
        }
    }
    return result;
}

}  // namespace quotes
