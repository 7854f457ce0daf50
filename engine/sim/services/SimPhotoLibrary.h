#pragma once

#include <string>

#include "engine/services/PhotoLibrary.h"

namespace engine {

// The simulated gallery: pictures land in <home>/Gallery as IMG_0001.png, IMG_0002.png, ...
class SimPhotoLibrary : public PhotoLibrary {
  public:
    explicit SimPhotoLibrary(std::string folder);

    std::optional<std::string> savePicture(const Image& picture) override;

    // A gallery that will not take pictures: the user refused the app access to it, or it is full.
    bool refusing = false;

  private:
    std::string folder_;
};

}  // namespace engine
