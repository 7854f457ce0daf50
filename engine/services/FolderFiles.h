#pragma once

#include <string>

#include "engine/services/Files.h"

namespace engine {

// Files under four folders of the host's choosing, one per base directory; the resource folder is read-only.
class FolderFiles : public Files {
  public:
    FolderFiles(std::string resources, std::string applicationSupport, std::string documents,
                std::string temporary);

    std::string directoryPath(BaseDirectory dir) const override;
    std::optional<std::string> path(std::string_view name, BaseDirectory dir) const override;
    std::optional<std::string> read(std::string_view name, BaseDirectory dir) const override;
    bool write(std::string_view name, BaseDirectory dir, std::string_view bytes) override;
    bool exists(std::string_view name, BaseDirectory dir) const override;
    bool remove(std::string_view name, BaseDirectory dir) override;

  private:
    std::string resources_, applicationSupport_, documents_, temporary_;
};

// A file name that stays inside its base directory: relative, not empty, no "." or ".." piece.
bool isContainedName(std::string_view name);

}  // namespace engine
