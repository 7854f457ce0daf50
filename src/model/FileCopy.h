#pragma once
// Copying one file between base directories, byte for byte.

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

}  // namespace brioluz
