#include "engine/sim/services/SimPhotoLibrary.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/services/AtomicFile.h"

namespace engine {

SimPhotoLibrary::SimPhotoLibrary(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> SimPhotoLibrary::savePicture(std::string_view encoded,
                                                        std::string_view extension) {
    if (extension != "png" && extension != "jpg" && extension != "jpeg") {
        std::fprintf(stderr, "gallery: pictures are png or jpg, not \"%.*s\"\n",
                     static_cast<int>(extension.size()), extension.data());
        return std::nullopt;
    }
    if (encoded.empty()) {
        std::fprintf(stderr, "gallery: an empty picture is not saved\n");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.%.*s", n, static_cast<int>(extension.size()),
                      extension.data());
        std::string path = folder_ + "/" + name;
        if (std::filesystem::exists(path, ec)) continue;
        if (!writeFileAtomically(path, encoded)) return std::nullopt;
        return std::string(name);
    }
    return std::nullopt;
}

}  // namespace engine
