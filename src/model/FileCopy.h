#pragma once
// Copying one file between base directories, byte for byte, and keeping a damaged file aside.

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Files.h"

namespace brioluz {

enum class CopyResult {
    SourceMissing,  // the source cannot be read
    TargetExists,   // no overwrite asked and the target exists: nothing copied
    Failed,         // the target could not be written
    Copied,
};

CopyResult copyFile(engine::Files& files, std::string_view sourceName, engine::BaseDirectory sourceDir,
                    std::string_view targetName, engine::BaseDirectory targetDir, bool overwrite);

// Copies a file of the application-support directory that the app could not read to
// "<stem>-unreadable-<local date>-<time><extension>" beside it (with "-2", "-3"... when that name is
// taken), so that what it held survives whatever replaces it. The name of the copy, or empty when no
// copy could be written. The file itself is left where it is.
std::optional<std::string> keepAside(engine::Files& files, std::string_view name, std::string_view stem,
                                     std::string_view extension, long long nowSeconds);

}  // namespace brioluz
