/*
 * Measures text against the picture's mean and its least favourable blocks, then reduces the three
 * contrast ratios to one score for the pass test.
 */
#include "Readability.h"

#include <algorithm>

#include "Contrast.h"

namespace assets {
namespace {

constexpr double kPartRank = 0.10;
constexpr int kBlocksAcross = 15;

}  // namespace

Readability readabilityOf(const Raster& raster, const QuoteColour& colour) {
    const double mean = meanLuminance(raster);
    const int block = std::max(1, raster.width / kBlocksAcross);
    // Dark text suffers on dark blocks, so it takes rank 0.10; white text takes 0.90.
    const double part = blockLuminanceAt(raster, colour.dark ? kPartRank : 1 - kPartRank, block);
    Readability r;
    r.quote = contrastRatio(shownTextLuminance(colour, colour.opacity, mean), mean);
    r.quotePart = contrastRatio(shownTextLuminance(colour, colour.opacity, part), part);
    r.author = contrastRatio(shownTextLuminance(colour, colour.authorOpacity, mean), mean);
    return r;
}

double readingScore(const Readability& r) {
    // Ratios of 5.4, 3.3 and 3.0 give 1.2, 1.1 and 1.0, so the score is 1.0: enough for margin 1,
    // not for 1.03.
    return std::min({r.quote / kQuoteContrast, r.quotePart / kQuotePartContrast, r.author / kAuthorContrast});
}

bool meetsReadingRules(const Readability& r, double margin) {
    return readingScore(r) >= margin;
}

}  // namespace assets
