#pragma once
// assets/CREDITS.md: where every picture, font and icon comes from, who made it and under which licence.

#include <map>
#include <string>
#include <vector>

#include "DebianCache.h"
#include "Fonts.h"
#include "Pictures.h"

namespace assets {

struct Credit {
    std::string author;   // "" when the package does not say
    std::string licence;  // "" when the package does not say
};

// Author and licence of one file of a Debian package: a Plasma wallpaper's metadata.json, else a puzzle
// picture's .desktop file beside it, else the package's machine-readable copyright file (the last paragraph
// whose Files pattern matches wins).
Credit creditFor(const DebianPackage& package, const std::string& path);

// Author and licence of an npm package, from its package.json.
Credit npmCredit(const std::string& packageDir, std::string* version = nullptr);

struct CreditInputs {
    std::string templatePath;
    std::vector<PictureCrop> crops;
    std::map<std::string, PictureSource> sources;
    std::vector<PictureResult> results;
    std::vector<FontEntry> fonts;
    std::map<std::string, DebianPackage> packages;
    std::string npmModules;
};

// Fills the template's {{PICTURES}}, {{FONTS}} and {{ICONS}} and writes assets/CREDITS.md.
bool writeCredits(const CreditInputs& in, const std::string& resources);

}  // namespace assets
