/*
 * Reads a file whole within a size limit and moves an unusable state file out of the way. In
 * loadStateFile(), readFile() fetches the bytes and the caller's decode judges them; if either
 * fails, keepAside() renames the file to a name built by asideName(). Failures travel as values: a
 * WholeFile carries its kind of failure and a short reason, which ends up in the console line.
 */
#include "engine/services/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

WholeFile failed(ReadFailure failure, std::string why) {
    WholeFile f;
    f.failure = failure;
    f.why = std::move(why);
    return f;
}

// Closes the file on every way out of readFile(). It cannot be copied, so the descriptor is closed
// once; the negative value of a failed open is left alone.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

WholeFile readFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK: a named pipe in the file's place must not hang the reader; it is refused below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return failed(ReadFailure::Missing, "missing");
        if (e == EISDIR) return failed(ReadFailure::NotAFile, "a folder, not a file");
        return failed(ReadFailure::Unreadable, std::strerror(e));
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks below hold for the very file
    // being read even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) return failed(ReadFailure::Unreadable, std::strerror(errno));
    // Opening a folder for reading succeeds on POSIX systems, so this check is needed besides
    // EISDIR above.
    if (S_ISDIR(st.st_mode)) return failed(ReadFailure::NotAFile, "a folder, not a file");
    if (!S_ISREG(st.st_mode)) return failed(ReadFailure::NotAFile, "not a regular file");
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > maxBytes)
        return failed(ReadFailure::TooLarge,
                      std::to_string(size) + " bytes, more than " + std::to_string(maxBytes) + " accepted");
    WholeFile result;
    // The size is only a hint for the reservation; the loop reads until end of file, whatever the
    // length has become.
    result.bytes.reserve(size);
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any bytes arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(ReadFailure::Unreadable, std::strerror(errno));
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(n));
        // The file grew while it was read.
        if (result.bytes.size() > maxBytes)
            return failed(ReadFailure::TooLarge, "more than " + std::to_string(maxBytes) + " bytes");
    }
    return result;
}

std::string asideName(const std::string& path, long long nowSeconds) {
    const std::filesystem::path p(path);
    const std::time_t t = static_cast<std::time_t>(nowSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    // When strftime returns 0 the buffer's content is undefined, so the stamp is made empty.
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) stamp[0] = '\0';
    const std::string name = p.stem().string() + "-unreadable-" + stamp + p.extension().string();
    return (p.parent_path() / name).string();
}

std::optional<std::string> keepAside(const std::string& path, long long nowSeconds) {
    namespace fs = std::filesystem;
    const std::string base = asideName(path, nowSeconds);
    const fs::path b(base);
    std::error_code ec;
    // For app.json the names tried are app-unreadable-20260115-090000.json, then the same with
    // "-2" before the extension, up to "-99". A second name is needed when two files are set aside
    // within the same second.
    for (int n = 1; n < 100; ++n) {
        std::string target =
            n == 1
                ? base
                : (b.parent_path() / (b.stem().string() + "-" + std::to_string(n) + b.extension().string()))
                      .string();
        // rename() would replace a file already there, so taken names are skipped. symlink_status
        // does not follow links, so a dangling link counts as taken too.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (std::rename(path.c_str(), target.c_str()) == 0) return target;
        std::fprintf(stderr, "files: cannot move %s aside: %s\n", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::fprintf(stderr, "files: no free name to move %s aside\n", path.c_str());
    return std::nullopt;
}

StateFile loadStateFile(const std::string& path, long long nowSeconds, const char* who,
                        const std::function<bool(const std::string& bytes, std::string& why)>& decode,
                        std::size_t maxBytes) {
    WholeFile file = readFile(path, maxBytes);
    // A missing file is the normal first start: nothing is moved and nothing is printed.
    if (file.failure == ReadFailure::Missing) return StateFile::Missing;
    std::string why = file.why;
    // decode runs only after a successful read, so `why` holds either the read failure or what
    // decode wrote.
    if (file && decode(file.bytes, why)) return StateFile::Loaded;
    const auto aside = keepAside(path, nowSeconds);
    std::fprintf(stderr, "%s: %s is unreadable (%s); %s, starting clean\n", who, path.c_str(), why.c_str(),
                 aside ? ("kept as " + *aside).c_str() : "it could not be moved aside");
    return StateFile::KeptAside;
}

}  // namespace engine
