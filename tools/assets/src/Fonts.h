#pragma once
// The app's fonts under assets/fonts/, from the font table, and assets/fonts/fontNames.json, which maps every
// name the app asks for to its file.

#include <map>
#include <string>
#include <vector>

#include "DebianCache.h"

namespace assets {

struct FontEntry {
    std::string file;    // under assets/fonts/
    std::string source;  // npm:... or deb:<package>:<path>
    std::string family;
    std::vector<std::string> appNames;
    std::string reason;
    std::string package;  // for deb sources: the package name
};

bool readFontTable(const std::string& path, std::vector<FontEntry>& fonts);

// Converts or copies every font, checks that each has every Spanish character, and writes the name table.
bool makeFonts(const std::vector<FontEntry>& fonts, const std::map<std::string, DebianPackage>& packages,
               const std::string& npmModules, const std::string& cacheDir, const std::string& resources);

}  // namespace assets
