#pragma once

#include <set>
#include <string>

#include "engine/services/Files.h"
#include "engine/sim/services/PhoneHome.h"

namespace engine {

// Files kept in the simulated phone's home folder; the resource directory is the build's resources.
class SimFiles : public Files {
  public:
    explicit SimFiles(const PhoneHome& home);
    // The same rules over four folders of the caller's choosing (a phone port's own base directories).
    SimFiles(std::string resources, std::string applicationSupport, std::string documents,
             std::string temporary);

    std::string directoryPath(BaseDirectory dir) const override;
    std::optional<std::string> path(std::string_view name, BaseDirectory dir) const override;
    std::optional<std::string> read(std::string_view name, BaseDirectory dir) const override;
    bool write(std::string_view name, BaseDirectory dir, std::string_view bytes) override;
    bool exists(std::string_view name, BaseDirectory dir) const override;
    bool remove(std::string_view name, BaseDirectory dir) override;

    // A phone whose storage will not take a file (full, or the file locked): every whole-file write of
    // a name in this set fails, in any base directory, and the file keeps what it held.
    std::set<std::string, std::less<>> refusedWrites;

  private:
    std::string resources_, applicationSupport_, documents_, temporary_;
};

// A file name that stays inside its base directory: relative, not empty, no "." or ".." piece.
bool isContainedName(std::string_view name);

}  // namespace engine
