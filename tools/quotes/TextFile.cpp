/*
 * Reads and replaces whole files, and cuts a table's text into rows that are views into that text,
 * which must therefore outlive them.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>

namespace quotes {

std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file gives an empty string, not nothing.
    out << in.rdbuf();
    return out.str();
}

bool writeAtomically(const std::filesystem::path& path, const std::string& text) {
    const auto temp = std::filesystem::path(path.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // Flushing first brings a write error to light before the rename, so the old file stays;
        // leaving the block closes the stream.
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

std::vector<std::pair<int, std::string_view>> tableRows(std::string_view text) {
    std::vector<std::pair<int, std::string_view>> rows;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto first = line.find_first_not_of(" \t\r");
        // Skipped lines are still counted, so numbers match the file.
        if (first == std::string_view::npos || line[first] == '#') continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        rows.emplace_back(number, line);
    }
    return rows;
}

}  // namespace quotes
