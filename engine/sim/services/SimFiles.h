#pragma once

#include <set>
#include <string>

#include "engine/services/FolderFiles.h"
#include "engine/sim/services/PhoneHome.h"

namespace engine {

// Files kept in the simulated phone's home folder; the resource directory is the build's resources.
class SimFiles : public FolderFiles {
  public:
    explicit SimFiles(const PhoneHome& home);

    bool write(std::string_view name, BaseDirectory dir, std::string_view bytes) override;

    // A phone whose storage will not take a file (full, or the file locked): every whole-file write of
    // a name in this set fails, in any base directory, and the file keeps what it held.
    std::set<std::string, std::less<>> refusedWrites;
};

}  // namespace engine
