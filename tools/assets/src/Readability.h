#pragma once
// The reading rules every background picture must meet under its fixed text style, measured on the text
// area (Contrast.h): the quote at 4.5:1 against the area's mean, and at 3:1 against its least favourable
// tenth (the brightest blocks under white text, the darkest under dark text), so a bright band cannot
// swallow a line; and the author line, in the quote's colour at its own opacity, at 3:1 against the mean.

#include "Raster.h"
#include "TextStyles.h"

namespace assets {

inline constexpr double kQuoteContrast = 4.5;
inline constexpr double kQuotePartContrast = 3.0;
inline constexpr double kAuthorContrast = 3.0;

struct Readability {
    double quote = 0;      // quote against the area's mean
    double quotePart = 0;  // quote against its least favourable tenth
    double author = 0;     // author line against the mean
};

// The three figures for `raster` (any size: the blocks are a fifteenth of its side).
Readability readabilityOf(const Raster& raster, const QuoteColour& colour);

// Whether each figure reaches its rule times `margin` (1 for the rules themselves).
bool meetsReadingRules(const Readability& r, double margin = 1);

// The smallest of the three figures, each as a fraction of its rule: 1 or more when all are met.
double readingScore(const Readability& r);

}  // namespace assets
