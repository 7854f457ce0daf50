#pragma once
// Whole-file reading and atomic whole-file writing for the builder's inputs and reports.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quotes {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readWhole(const std::filesystem::path& path);

// Writes a temporary file beside `path`, then renames it over `path`; false when either step fails.
bool writeAtomically(const std::filesystem::path& path, const std::string& text);

// The rows of a reviewed table: its lines without surrounding white space, each with its line number,
// leaving out blank lines and lines starting with "#".
std::vector<std::pair<int, std::string_view>> tableRows(std::string_view text);

// Reads a reviewed table from `folder` with `parse` (a function of text and error message); fails with one
// line naming the file, for the builder's console.
template <typename Parse>
auto readTable(const std::filesystem::path& folder, const std::string& name, Parse parse, std::string& error)
    -> decltype(parse(std::string_view(), error)) {
    const auto text = readWhole(folder / name);
    if (!text) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    auto table = parse(*text, error);
    if (!table) error = name + ": " + error;
    return table;
}

}  // namespace quotes
