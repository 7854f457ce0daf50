#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/BaseDirectory.h"

namespace engine {

// The app's files, named relative to a base directory. Reads and writes are whole files, byte for
// byte; every write replaces its file atomically. Names may hold sub-folders ("assets/json/x.json")
// but never leave their base directory: an absolute name or a ".." piece is refused.
class Files {
  public:
    virtual ~Files() = default;

    // The absolute folder of a base directory (for the SQLite layer and the renderer's file output).
    virtual std::string directoryPath(BaseDirectory dir) const = 0;
    // The absolute path of a name in a base directory; empty when the name is refused.
    virtual std::optional<std::string> path(std::string_view name, BaseDirectory dir) const = 0;

    virtual std::optional<std::string> read(std::string_view name, BaseDirectory dir) const = 0;
    // False for a refused name, the read-only resource directory, or a failed write.
    virtual bool write(std::string_view name, BaseDirectory dir, std::string_view bytes) = 0;
    virtual bool exists(std::string_view name, BaseDirectory dir) const = 0;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool remove(std::string_view name, BaseDirectory dir) = 0;
};

}  // namespace engine
