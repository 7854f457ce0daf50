/*
 * Saves each picture as a PNG under the first unused number in one folder, counting from 1 on
 * every call, so the number of a deleted picture is used again.
 */
#include "engine/services/FolderPhotoLibrary.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

FolderPhotoLibrary::FolderPhotoLibrary(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> FolderPhotoLibrary::savePicture(const Image& picture) {
    if (picture.width() <= 0 || picture.height() <= 0) {
        std::fprintf(stderr, "gallery: an empty picture is not saved\n");
        return std::nullopt;
    }
    // With an error code given, neither filesystem call reports failure by throwing; a failed
    // exists() reads as false, and savePng then decides.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The next free number, as a phone's camera roll names its pictures.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.png", n);
        std::string path = folder_ + "/" + name;
        if (std::filesystem::exists(path, ec)) continue;
        if (!savePng(picture, path)) return std::nullopt;
        return std::string(name);
    }
    return std::nullopt;
}

}  // namespace engine
