#pragma once

#include "engine/services/FolderPhotoLibrary.h"

namespace engine {

// The simulated gallery: pictures land in <home>/Gallery (see FolderPhotoLibrary).
class SimPhotoLibrary : public FolderPhotoLibrary {
  public:
    using FolderPhotoLibrary::FolderPhotoLibrary;

    std::optional<std::string> savePicture(const Image& picture) override;

    // A gallery that will not take pictures: the user refused the app access to it, or it is full.
    bool refusing = false;
};

}  // namespace engine
