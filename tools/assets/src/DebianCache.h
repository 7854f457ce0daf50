#pragma once
// Debian packages the pipeline takes pictures and fonts from: fetched once into the build's cache with
// apt-get download and unpacked there with dpkg-deb, never installed on the system.

#include <optional>
#include <string>

namespace assets {

struct DebianPackage {
    std::string name;
    std::string version;  // as in the .deb's file name, epoch included
    std::string root;     // folder the package is unpacked into; its files lie under root + "/usr/..."
};

// The package from `cacheDir`, downloading and unpacking it when it is not there yet. A package already in
// the cache is used as it is, so later archive updates do not change the pictures. Nothing, with one
// console line, when it cannot be had.
std::optional<DebianPackage> cachedPackage(const std::string& name, const std::string& cacheDir);

}  // namespace assets
