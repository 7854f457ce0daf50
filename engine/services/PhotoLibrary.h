#pragma once

#include <optional>
#include <string>

#include "engine/image/Image.h"

namespace engine {

// The phone's photo gallery.
class PhotoLibrary {
  public:
    virtual ~PhotoLibrary() = default;

    // Saves a picture (a screen capture) into the gallery; the stored picture's name, or empty on failure.
    virtual std::optional<std::string> savePicture(const Image& picture) = 0;
};

}  // namespace engine
