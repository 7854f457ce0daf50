#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The phone's photo gallery.
class PhotoLibrary {
  public:
    virtual ~PhotoLibrary() = default;

    // Saves an encoded picture ("png" or "jpg" bytes); the stored picture's name, or empty on failure.
    virtual std::optional<std::string> savePicture(std::string_view encoded, std::string_view extension) = 0;
};

}  // namespace engine
