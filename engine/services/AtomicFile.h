#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file replaced in one step: the new bytes go to a temporary file beside the target and reach the
// target's name only on commit (flush, sync, rename), so a crash leaves either the old or the new
// content, never a mix. Dropping an uncommitted AtomicFile removes its temporary file.
class AtomicFile {
  public:
    // Opens a fresh temporary file in the target's folder; empty when the folder is not writable.
    static std::optional<AtomicFile> begin(const std::string& targetPath);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&&) = delete;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    bool write(std::string_view bytes);
    // Makes the written bytes the target's content. False (and the target untouched) on any failure.
    bool commit();

    const std::string& temporaryPath() const { return tempPath_; }

  private:
    AtomicFile(std::string target, std::string temp, int fd);
    void discard();

    std::string targetPath_;
    std::string tempPath_;
    int fd_ = -1;
    bool failed_ = false;
};

// Whole-file replacement through AtomicFile; a console line says why when it fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of a file, byte for byte; empty when it cannot be read (readFile says why).
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace engine
