#pragma once
// The app's drawn pictures: the logo, the spinner, the turn-upright sign, the picker's check mark and
// arrows, the fast-scroll thumb, the reminder switch, the editor's four round buttons and the icons of
// the maker's other apps.

#include <string>
#include <vector>

namespace assets {

// The files Artwork writes, relative to the resource directory.
std::vector<std::string> artworkFiles();

// Draws every piece (icons for the glyphs come from `iconPackage`) into `resources`.
bool makeArtwork(const std::string& iconPackage, const std::string& resources);

}  // namespace assets
