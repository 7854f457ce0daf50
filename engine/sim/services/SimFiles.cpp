/*
 * Passes file writes on to the folder-based store, except for names that are set to be refused.
 */
#include "engine/sim/services/SimFiles.h"

#include <cstdio>

namespace engine {

SimFiles::SimFiles(const PhoneHome& home)
    : FolderFiles(home.resources(), home.applicationSupport(), home.documents(), home.temporary()) {}

bool SimFiles::write(std::string_view name, BaseDirectory dir, std::string_view bytes) {
    if (refusedWrites.contains(name)) {
        // The length is given explicitly because a string_view need not end in a null byte.
        std::fprintf(stderr, "files: the phone refused to write %.*s\n", static_cast<int>(name.size()),
                     name.data());
        return false;
    }
    return FolderFiles::write(name, dir, bytes);
}

}  // namespace engine
