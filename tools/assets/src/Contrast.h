#pragma once
// Readability of a quote over a picture: WCAG relative luminance and contrast ratio, measured on the part
// of the square where the quote is set.

#include "Raster.h"

namespace assets {

// Relative luminance of an sRGB colour with components 0..1.
double relativeLuminance(double r, double g, double b);

// The sRGB value of the grey whose relative luminance is `luminance` (0..1).
double srgbOfLuminance(double luminance);

// (lighter + 0.05) / (darker + 0.05), whatever the order of the two luminances.
double contrastRatio(double luminanceA, double luminanceB);

// The central text area: the quote is centred, 0.85 of the square wide, and short quotes fill the middle
// band first, so the measure covers x 7.5-92.5 % and y 20-80 % of the square.
struct Area {
    double left = 0.075, top = 0.20, right = 0.925, bottom = 0.80;
};

// Mean relative luminance of the raster's pixels inside the area.
double meanLuminance(const Raster& raster, Area area = {});

// Split the area into square blocks of `block` pixels and return the luminance of the block at `rank`
// (0 = darkest, 1 = brightest) among them: how light the lighter parts under the text get, which a mean
// alone hides.
double blockLuminanceAt(const Raster& raster, double rank, int block, Area area = {});

}  // namespace assets
