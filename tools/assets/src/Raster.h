#pragma once
// Pictures in memory: decoded sources as 8-bit RGB, working pictures as floating-point sRGB values 0..1.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

struct Image8 {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

struct Raster {
    int width = 0, height = 0;
    std::vector<float> rgb;  // 3 values a pixel, sRGB-encoded, 0..1

    Raster() = default;
    Raster(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0.0f) {}
    float* pixel(int x, int y) { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
    const float* pixel(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// The square of `side` source pixels whose top-left corner is (left, top), resampled to outSide x outSide
// with a tent filter that widens when shrinking, so both reduction and slight enlargement stay smooth.
// Parts of the square outside the source repeat the edge pixels.
Raster resampleSquare(const Image8& source, double left, double top, double side, int outSide);

// A seamless texture repeated side by side and row under row until both sides reach `minSide`.
Image8 repeatTile(const Image8& tile, int minSide);

// The whole raster resampled to width x height with the same filter.
Raster resample(const Raster& source, int width, int height);

// 8-bit RGB with rounding, for encoders.
std::vector<uint8_t> toBytes(const Raster& raster);

}  // namespace assets
