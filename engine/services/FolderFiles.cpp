/*
 * Serves files from four folders given at construction. Each operation builds its location through
 * path, which checks the name first, so a refused name never reaches the file system. Writing and
 * removing turn the resource folder away before looking at the name. File system queries use the
 * error_code forms, so their failures become plain results instead of exceptions.
 */
#include "engine/services/FolderFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/services/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

bool isContainedName(std::string_view name) {
    // A NUL byte would cut the path short once it is passed on as a C string.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks the name piece by piece: "a/b" gives "a", then "b", and start ends at 4, past the
    // size of 3. The <= matters for "a/", where start equals the size and the empty last piece is
    // refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view piece = name.substr(start, end - start);
        if (piece.empty() || piece == "." || piece == "..") return false;
        start = end + 1;
    }
    return true;
}

FolderFiles::FolderFiles(std::string resources, std::string applicationSupport, std::string documents,
                         std::string temporary)
    : resources_(std::move(resources)),
      applicationSupport_(std::move(applicationSupport)),
      documents_(std::move(documents)),
      temporary_(std::move(temporary)) {}

std::string FolderFiles::directoryPath(BaseDirectory dir) const {
    switch (dir) {
        case BaseDirectory::Resources:
            return resources_;
        case BaseDirectory::ApplicationSupport:
            return applicationSupport_;
        case BaseDirectory::Documents:
            return documents_;
        case BaseDirectory::Temporary:
            return temporary_;
    }
    // Reached only by a value outside the enumeration.
    return temporary_;
}

std::optional<std::string> FolderFiles::path(std::string_view name, BaseDirectory dir) const {
    if (!isContainedName(name)) {
        std::fprintf(stderr, "files: refused the name \"%.*s\"\n", static_cast<int>(name.size()),
                     name.data());
        return std::nullopt;
    }
    return directoryPath(dir) + "/" + std::string(name);
}

std::optional<std::string> FolderFiles::read(std::string_view name, BaseDirectory dir) const {
    auto p = path(name, dir);
    std::error_code ec;
    // A missing file or a folder gives an empty result here, before any attempt to read it.
    if (!p || !fs::is_regular_file(*p, ec)) return std::nullopt;
    return readWholeFile(*p);
}

bool FolderFiles::write(std::string_view name, BaseDirectory dir, std::string_view bytes) {
    if (dir == BaseDirectory::Resources) {
        std::fprintf(stderr, "files: the resource directory is read-only\n");
        return false;
    }
    auto p = path(name, dir);
    if (!p) return false;
    std::error_code ec;
    // The error is not examined here: if the folder is still missing, creating the temporary file
    // fails and the write returns false.
    fs::create_directories(fs::path(*p).parent_path(), ec);
    return writeFileAtomically(*p, bytes);
}

bool FolderFiles::exists(std::string_view name, BaseDirectory dir) const {
    auto p = path(name, dir);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool FolderFiles::remove(std::string_view name, BaseDirectory dir) {
    if (dir == BaseDirectory::Resources) return false;
    auto p = path(name, dir);
    if (!p) return false;
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are refused first.
    if (fs::is_directory(*p, ec)) return false;
    fs::remove(*p, ec);
    // Removing a missing file sets no error, so the error code is tested and not the return value
    // of fs::remove.
    return !ec;
}

}  // namespace engine
