/*
 * Copies a file by reading it whole and writing it whole through engine::Files, and reports how
 * that went as a CopyResult. keepAside builds on copyFile: it makes a name from the local time and
 * tries it with overwrite off, so the TargetExists answer is what moves it to the next number. The
 * source is only read here; removing it is left to the caller.
 */
#include "model/FileCopy.h"

#include <ctime>

namespace brioluz {

using engine::BaseDirectory;

CopyResult copyFile(engine::Files& files, std::string_view sourceName, engine::BaseDirectory sourceDir,
                    std::string_view targetName, engine::BaseDirectory targetDir, bool overwrite) {
    if (!files.exists(sourceName, sourceDir)) return CopyResult::SourceMissing;
    if (!overwrite && files.exists(targetName, targetDir)) return CopyResult::TargetExists;
    const std::optional<std::string> bytes = files.read(sourceName, sourceDir);
    // A source that exists but cannot be read gets the same answer as one that is not there.
    if (!bytes) return CopyResult::SourceMissing;
    return files.write(targetName, targetDir, *bytes) ? CopyResult::Copied : CopyResult::Failed;
}

std::optional<std::string> keepAside(engine::Files& files, std::string_view name, std::string_view stem,
                                     std::string_view extension, long long nowSeconds) {
    const std::time_t t = static_cast<std::time_t>(nowSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The format gives 15 characters for a four-digit year, 8 + 1 + 6, plus the closing zero.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(stem) + "-unreadable-" + stamp;
    // Two damaged files in the same second must not share a name: the first copy is never overwritten.
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = base + (n > 1 ? "-" + std::to_string(n) : "") + std::string(extension);
        switch (copyFile(files, name, BaseDirectory::ApplicationSupport, aside,
                         BaseDirectory::ApplicationSupport, false)) {
            case CopyResult::Copied:
                return aside;
            case CopyResult::TargetExists:
                // This goes on with the for loop, not the switch; after 100 taken names the
                // function returns empty.
                continue;
            case CopyResult::SourceMissing:
            case CopyResult::Failed:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace brioluz
