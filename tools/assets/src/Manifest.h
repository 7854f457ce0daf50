#pragma once
// The list of every resource file the app asks for, and which pipeline makes it.

#include <string>
#include <vector>

namespace assets {

struct ManifestEntry {
    std::string path;   // relative to the resource directory
    std::string maker;  // the tools/ folder whose pipeline makes it: "assets", "quotes"
};

bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries);

// Entries made by `maker` ("" = every maker) that are not regular files under `resources`.
std::vector<std::string> missingFiles(const std::vector<ManifestEntry>& entries, const std::string& resources,
                                      const std::string& maker = "");

}  // namespace assets
