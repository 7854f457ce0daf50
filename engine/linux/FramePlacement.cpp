/*
 * Computes where a frame sits in a window and at what scale, in one of three ways: a fallback for
 * empty sizes, a fit to the width with bottom rows cut off, or the whole frame centred.
 */
#include "engine/linux/FramePlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

FramePlacement placeFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    FramePlacement p;
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        p.shownRows = std::max(frameHeight, 0);
        p.width = std::max(windowWidth, 0);
        p.height = std::max(windowHeight, 0);
        p.scale = frameWidth > 0 && windowWidth > 0 ? static_cast<double>(windowWidth) / frameWidth : 1;
        return p;
    }
    const double byWidth = static_cast<double>(windowWidth) / frameWidth;
    // The small addend keeps a quotient that rounding left just under a whole number from losing a
    // row. A 1080 x 2340 frame in a 1080 x 1500 window gives 1500 rows, at least half of 2340, so
    // the width is kept.
    const int rowsThatFit = static_cast<int>(std::floor(windowHeight / byWidth + 1e-9));
    if (rowsThatFit >= frameHeight / 2.0) {
        p.scale = byWidth;
        p.shownRows = std::min(frameHeight, rowsThatFit);
        p.width = windowWidth;
        p.height = std::min(windowHeight, static_cast<int>(std::lround(p.shownRows * byWidth)));
        return p;
    }
    // A 1080 x 2340 frame in a 2340 x 1080 window fits only 498 rows at full width, so the scale
    // becomes 1080 / 2340, about 0.46, and the 498 pixel wide picture starts at x = 921.
    p.scale = std::min(byWidth, static_cast<double>(windowHeight) / frameHeight);
    p.shownRows = frameHeight;
    p.width = std::min(windowWidth, static_cast<int>(std::lround(frameWidth * p.scale)));
    p.height = std::min(windowHeight, static_cast<int>(std::lround(frameHeight * p.scale)));
    p.x = (windowWidth - p.width) / 2;
    p.y = (windowHeight - p.height) / 2;
    return p;
}

}  // namespace engine
