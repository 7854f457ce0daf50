/*
 * Passes pictures to the folder gallery unless refusing is set, when it logs and returns nullopt
 * instead.
 */
#include "engine/sim/services/SimPhotoLibrary.h"

#include <cstdio>

namespace engine {

std::optional<std::string> SimPhotoLibrary::savePicture(const Image& picture) {
    if (refusing) {
        std::fprintf(stderr, "gallery: the phone refused to save the picture\n");
        return std::nullopt;
    }
    return FolderPhotoLibrary::savePicture(picture);
}

}  // namespace engine
