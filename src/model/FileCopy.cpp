#include "model/FileCopy.h"

namespace brioluz {

CopyResult copyFile(engine::Files& files, std::string_view sourceName, engine::BaseDirectory sourceDir,
                    std::string_view targetName, engine::BaseDirectory targetDir, bool overwrite) {
    if (!files.exists(sourceName, sourceDir)) return CopyResult::SourceMissing;
    if (!overwrite && files.exists(targetName, targetDir)) return CopyResult::TargetExists;
    const std::optional<std::string> bytes = files.read(sourceName, sourceDir);
    if (!bytes) return CopyResult::SourceMissing;
    return files.write(targetName, targetDir, *bytes) ? CopyResult::Copied : CopyResult::Failed;
}

}  // namespace brioluz
