#pragma once
// Reading a file whole, with the reason when it cannot be read, and keeping an unreadable file aside so
// that nothing overwrites it.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace engine {

enum class ReadFailure {
    None,
    Missing,     // nothing at the path
    NotAFile,    // a directory, a device, a socket...
    TooLarge,    // larger than the reader accepts
    Unreadable,  // no permission, an I/O error
};

struct WholeFile {
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
    std::string why;  // a few words for the console when it failed

    explicit operator bool() const { return failure == ReadFailure::None; }
};

inline constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

// The whole content of the file at `path`, byte for byte, or why it could not be read. Never throws.
WholeFile readFile(const std::string& path, std::size_t maxBytes = kAnySize);

// "<folder>/<stem>-unreadable-<local date and time><extension>" for `path` at `nowSeconds`:
// app.json -> app-unreadable-20260115-090000.json.
std::string asideName(const std::string& path, long long nowSeconds);

// Moves whatever is at `path` (a file or a folder) to its aside name (with "-2", "-3"... when that is
// taken). Returns the new path; empty when it could not be moved.
std::optional<std::string> keepAside(const std::string& path, long long nowSeconds);

enum class StateFile { Missing, Loaded, KeptAside };

// How a service reads its state file at start. `decode` takes the bytes and returns false, with a few words
// in `why`, when they do not hold what it expects; it must leave the service's state as it found it then.
// A file that cannot be read or decoded is kept aside (see keepAside) and one console line, starting with
// `who`, says so: the caller then starts clean, and nothing overwrites what it could not read.
StateFile loadStateFile(const std::string& path, long long nowSeconds, const char* who,
                        const std::function<bool(const std::string& bytes, std::string& why)>& decode,
                        std::size_t maxBytes = kAnySize);

}  // namespace engine
