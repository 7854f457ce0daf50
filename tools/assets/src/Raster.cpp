/*
 * Resizes pictures with one separable tent filter. tentTaps works out, for one axis, which input
 * pixels feed each output pixel and with what weight; filter applies the horizontal set and then
 * the vertical one. resampleSquare and resample differ in the region they cover and in the fetch
 * function that supplies pixels as floats. repeatTile and toBytes stand apart, one extending a
 * texture by copying and the other turning floats back into bytes.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

// Weights of one output sample over the input axis: which input indices, and how much each counts.
struct Taps {
    // May be negative, and the taps may run past the end; filter clamps the indices, which repeats
    // the edge pixels.
    int first = 0;
    std::vector<float> weights;
};

// Pixel i is centred at i + 0.5. Shrinking 2160 pixels to 1080 gives scale and radius 2; output 0
// is centred at 1.0, and indices -1 to 3 weigh 0.25, 0.75, 0.75, 0.25 and 0, halved once divided
// by their sum of 2. At equal size from a whole-pixel start, a pixel takes weight 1 from itself
// and 0 from its neighbours, so it passes unchanged.
std::vector<Taps> tentTaps(int inSize, double start, double span, int outSize) {
    const double scale = span / outSize;  // input pixels per output pixel
    // At least 1, so that when enlarging a pixel centre still falls well inside the tent and the
    // sum cannot be zero.
    const double radius = std::max(1.0, scale);
    std::vector<Taps> taps(outSize);
    for (int o = 0; o < outSize; ++o) {
        const double centre = start + (o + 0.5) * scale;  // in input pixel coordinates
        const int lo = static_cast<int>(std::floor(centre - radius));
        const int hi = static_cast<int>(std::ceil(centre + radius));
        Taps& t = taps[o];
        t.first = lo;
        double sum = 0;
        for (int i = lo; i <= hi; ++i) {
            const double d = std::abs(i + 0.5 - centre) / radius;
            const double w = d < 1 ? 1 - d : 0;
            t.weights.push_back(static_cast<float>(w));
            sum += w;
        }
        for (float& w : t.weights)
            w = static_cast<float>(w / sum);
        (void)inSize;
    }
    return taps;
}

int clampIndex(int i, int size) {
    return std::clamp(i, 0, size - 1);
}

// Separable filtering: rows first into a float buffer, then columns.
template <typename Fetch>
Raster filter(int inW, int inH, const std::vector<Taps>& xs, const std::vector<Taps>& ys, Fetch fetch) {
    const int outW = static_cast<int>(xs.size());
    const int outH = static_cast<int>(ys.size());
    // Only the input rows the vertical taps touch are filtered horizontally.
    int rowLo = inH, rowHi = -1;
    for (const Taps& t : ys) {
        rowLo = std::min(rowLo, clampIndex(t.first, inH));
        rowHi = std::max(rowHi, clampIndex(t.first + static_cast<int>(t.weights.size()) - 1, inH));
    }
    const int rows = rowHi - rowLo + 1;
    std::vector<float> horizontal(static_cast<size_t>(rows) * outW * 3);
    for (int y = rowLo; y <= rowHi; ++y) {
        float* out = horizontal.data() + static_cast<size_t>(y - rowLo) * outW * 3;
        for (int o = 0; o < outW; ++o) {
            const Taps& t = xs[o];
            float r = 0, g = 0, b = 0;
            for (size_t k = 0; k < t.weights.size(); ++k) {
                float p[3];
                fetch(clampIndex(t.first + static_cast<int>(k), inW), y, p);
                r += p[0] * t.weights[k];
                g += p[1] * t.weights[k];
                b += p[2] * t.weights[k];
            }
            out[o * 3] = r;
            out[o * 3 + 1] = g;
            out[o * 3 + 2] = b;
        }
    }
    Raster result(outW, outH);
    for (int o = 0; o < outH; ++o) {
        const Taps& t = ys[o];
        float* out = result.pixel(0, o);
        for (size_t k = 0; k < t.weights.size(); ++k) {
            // The same clamp set rowLo and rowHi, so after the subtraction the row lies inside the
            // buffer.
            const int y = clampIndex(t.first + static_cast<int>(k), inH) - rowLo;
            const float* in = horizontal.data() + static_cast<size_t>(y) * outW * 3;
            const float w = t.weights[k];
            for (int i = 0; i < outW * 3; ++i)
                out[i] += in[i] * w;
        }
        // The weights are non-negative and sum to 1, so for input within 0..1 this only trims
        // rounding.
        for (int i = 0; i < outW * 3; ++i)
            out[i] = std::clamp(out[i], 0.0f, 1.0f);
    }
    (void)inW;
    return result;
}

}  // namespace

Raster resampleSquare(const Image8& source, double left, double top, double side, int outSide) {
    const auto xs = tentTaps(source.width, left, side, outSide);
    const auto ys = tentTaps(source.height, top, side, outSide);
    const int w = source.width;
    return filter(source.width, source.height, xs, ys, [&](int x, int y, float* p) {
        const uint8_t* s = source.rgb.data() + (static_cast<size_t>(y) * w + x) * 3;
        p[0] = s[0] / 255.0f;
        p[1] = s[1] / 255.0f;
        p[2] = s[2] / 255.0f;
    });
}

Image8 repeatTile(const Image8& tile, int minSide) {
    // An empty tile would divide by zero below.
    if (tile.width <= 0 || tile.height <= 0) return tile;
    Image8 out;
    // Rounds up to whole tiles so the pattern is not cut: a 500-pixel tile with minSide 1080 gives
    // 3 * 500 = 1500, and a 2000-pixel tile stays 2000.
    out.width = (minSide + tile.width - 1) / tile.width * tile.width;
    out.height = (minSide + tile.height - 1) / tile.height * tile.height;
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = tile.rgb.data() + static_cast<size_t>(y % tile.height) * tile.width * 3;
        uint8_t* to = out.rgb.data() + static_cast<size_t>(y) * out.width * 3;
        for (int x = 0; x < out.width; x += tile.width)
            std::copy(row, row + static_cast<size_t>(tile.width) * 3, to + static_cast<size_t>(x) * 3);
    }
    return out;
}

Raster resample(const Raster& source, int width, int height) {
    const auto xs = tentTaps(source.width, 0, source.width, width);
    const auto ys = tentTaps(source.height, 0, source.height, height);
    return filter(source.width, source.height, xs, ys, [&](int x, int y, float* p) {
        const float* s = source.pixel(x, y);
        p[0] = s[0];
        p[1] = s[1];
        p[2] = s[2];
    });
}

std::vector<uint8_t> toBytes(const Raster& raster) {
    std::vector<uint8_t> bytes(raster.rgb.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Rounding to nearest undoes the division by 255 in resampleSquare, so an unfiltered byte
        // comes back the same.
        bytes[i] = static_cast<uint8_t>(std::lround(std::clamp(raster.rgb[i], 0.0f, 1.0f) * 255.0f));
    }
    return bytes;
}

}  // namespace assets
