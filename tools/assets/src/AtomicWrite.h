#pragma once
// Whole-file writes of the asset pipeline: a reader never sees a half-written resource.

#include <string>
#include <string_view>

namespace assets {

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it over `path`; the folders on
// the way are made. False, with one console line, on any failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// The file's bytes, or nothing when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace assets
