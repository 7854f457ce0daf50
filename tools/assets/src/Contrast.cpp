/*
 * Measures how light a picture is under the text. Colour components are decoded from sRGB to
 * linear light and weighted into a luminance, which is averaged over an area or ranked block by
 * block. Areas are fractions of the raster and are rounded to whole pixels, with the right and
 * bottom edges left out.
 */
#include "Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace assets {
namespace {

double linear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// sRGB decoding of every 8-bit level, so the per-pixel mean needs no pow calls.
const std::array<double, 4096>& linearTable() {
    static const std::array<double, 4096> table = [] {
        std::array<double, 4096> t{};
        for (int i = 0; i < 4096; ++i)
            t[i] = linear(i / 4095.0);
        return t;
    }();
    return table;
}

}  // namespace

double relativeLuminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double srgbOfLuminance(double l) {
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

double contrastRatio(double a, double b) {
    // Sorting the pair first keeps the result at 1 or more: white on black gives 1.05 / 0.05 = 21.
    const double hi = std::max(a, b), lo = std::min(a, b);
    return (hi + 0.05) / (lo + 0.05);
}

double meanLuminance(const Raster& raster, Area area) {
    const auto& table = linearTable();
    const int x0 = static_cast<int>(std::lround(area.left * raster.width));
    const int x1 = static_cast<int>(std::lround(area.right * raster.width));
    const int y0 = static_cast<int>(std::lround(area.top * raster.height));
    const int y1 = static_cast<int>(std::lround(area.bottom * raster.height));
    auto lin = [&](float v) {
        // Clamping keeps the index inside the table and the added half rounds to the nearest
        // entry, so 0.5 reads entry 2048.
        return table[static_cast<size_t>(std::clamp(v, 0.0f, 1.0f) * 4095.0f + 0.5f)];
    };
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        const float* p = raster.pixel(x0, y);
        for (int x = x0; x < x1; ++x, p += 3)
            sum += 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
    }
    const double count = static_cast<double>(x1 - x0) * (y1 - y0);
    return count > 0 ? sum / count : 0;
}

double blockLuminanceAt(const Raster& raster, double rank, int block, Area area) {
    const int x0 = static_cast<int>(std::lround(area.left * raster.width));
    const int x1 = static_cast<int>(std::lround(area.right * raster.width));
    const int y0 = static_cast<int>(std::lround(area.top * raster.height));
    const int y1 = static_cast<int>(std::lround(area.bottom * raster.height));
    std::vector<double> blocks;
    // Only whole blocks count; a strip narrower than a block at the right or bottom is left out.
    for (int y = y0; y + block <= y1; y += block) {
        for (int x = x0; x + block <= x1; x += block) {
            const double w = raster.width, h = raster.height;
            blocks.push_back(meanLuminance(raster, {x / w, y / h, (x + block) / w, (y + block) / h}));
        }
    }
    // An area smaller than one block falls back to its plain mean.
    if (blocks.empty()) return meanLuminance(raster, area);
    std::sort(blocks.begin(), blocks.end());
    // With 11 blocks, a rank of 0.9 picks index 9, the second brightest.
    const size_t at = static_cast<size_t>(std::lround(std::clamp(rank, 0.0, 1.0) * (blocks.size() - 1)));
    return blocks[at];
}

}  // namespace assets
