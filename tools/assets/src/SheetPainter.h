#pragma once
// The three thumbnail sheets, painted from the pictures' thumbnails at the frames the app cuts them from.

#include <string>
#include <vector>

#include "Pictures.h"

namespace assets {

// Writes assets/thumbSheet.png, thumbSheet2.png and thumbSheet3.png under `resources`; cells outside the
// frames stay transparent.
bool makeThumbSheets(const std::vector<PictureResult>& pictures, const std::string& resources);

}  // namespace assets
