/*
 * Replaces files by writing a temporary sibling and renaming it over the target. The order is
 * begin, any number of writes, then commit; a failed write is remembered, so a later commit
 * refuses. The open descriptor and the temporary path mark what is still owned, and discard
 * releases whichever of them is left.
 */
#include "engine/services/AtomicFile.h"

#include "engine/services/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

std::optional<AtomicFile> AtomicFile::begin(const std::string& targetPath) {
    // The same folder keeps both names on one file system, which rename needs.
    std::string pattern = targetPath + ".tmp-XXXXXX";
    // mkstemp fills in the X's in place, so pattern then holds the real name.
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::fprintf(stderr, "files: cannot create a temporary file for %s: %s\n", targetPath.c_str(),
                     std::strerror(errno));
        return std::nullopt;
    }
    return AtomicFile(targetPath, pattern, fd);
}

AtomicFile::AtomicFile(std::string target, std::string temp, int fd)
    : targetPath_(std::move(target)), tempPath_(std::move(temp)), fd_(fd) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : targetPath_(std::move(other.targetPath_)),
      tempPath_(std::move(other.tempPath_)),
      fd_(std::exchange(other.fd_, -1)),
      failed_(other.failed_) {
    // A moved-from string may keep its text, and the old object's destructor would then unlink the
    // file now owned here.
    other.tempPath_.clear();
}

AtomicFile::~AtomicFile() {
    discard();
}

// Both members are reset as they are used, so a second call does nothing.
void AtomicFile::discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!tempPath_.empty()) ::unlink(std::exchange(tempPath_, {}).c_str());
}

bool AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    // The system may take fewer bytes than offered: if 4 of 10 are taken, the remaining 6 go round
    // again. An interrupted call is retried.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr, "files: cannot write %s: %s\n", tempPath_.c_str(), std::strerror(errno));
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0 || failed_) {
        discard();
        return false;
    }
    // mkstemp makes the file private; the target gets the usual permissions instead.
    ::fchmod(fd_, 0644);
    // Synced before the rename, so the target's name does not reach data that is not yet on disk.
    bool synced = ::fsync(fd_) == 0;
    bool closed = ::close(std::exchange(fd_, -1)) == 0;
    if (!synced || !closed || std::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
        std::fprintf(stderr, "files: cannot replace %s: %s\n", targetPath_.c_str(), std::strerror(errno));
        discard();
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it leaves the destructor
    // nothing to unlink.
    tempPath_.clear();
    return true;
}

// On a failed step the chain stops, and the local object removes its temporary file on return.
bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    auto file = AtomicFile::begin(path);
    return file && file->write(bytes) && file->commit();
}

std::optional<std::string> readWholeFile(const std::string& path) {
    WholeFile file = readFile(path);
    if (!file) return std::nullopt;
    return std::move(file.bytes);
}

}  // namespace engine
