#pragma once

#include <string>

#include "engine/services/PhotoLibrary.h"

namespace engine {

// A gallery in one folder: pictures land there as IMG_0001.png, IMG_0002.png, ...
class FolderPhotoLibrary : public PhotoLibrary {
  public:
    explicit FolderPhotoLibrary(std::string folder);

    std::optional<std::string> savePicture(const Image& picture) override;

  private:
    std::string folder_;
};

}  // namespace engine
