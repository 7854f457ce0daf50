#pragma once
// Whole-file reading and atomic whole-file writing for the builder's inputs and reports.
#include <filesystem>
#include <optional>
#include <string>

namespace quotes {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readWhole(const std::filesystem::path& path);

// Writes a temporary file beside `path`, then renames it over `path`; false when either step fails.
bool writeAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace quotes
