#pragma once
// Debian packages the pipeline takes pictures and fonts from: fetched once into the build's cache with
// apt-get download and unpacked there with dpkg-deb, never installed on the system.

#include <map>
#include <optional>
#include <set>
#include <string>

namespace assets {

struct DebianPackage {
    std::string name;
    std::string version;  // as in the .deb's file name, epoch included
    std::string root;     // folder the package is unpacked into; its files lie under root + "/usr/..."
};

// The packages from `cacheDir`, by name. Those not in the cache yet are downloaded in one apt-get call,
// and those not unpacked yet are unpacked side by side, on up to `workers` at once. A package already in
// the cache is used as it is, so later archive updates do not change the pictures. Nothing, with one
// console line for each package that cannot be had, when any of them cannot.
std::optional<std::map<std::string, DebianPackage>> cachedPackages(const std::set<std::string>& names,
                                                                   const std::string& cacheDir, int workers);

}  // namespace assets
