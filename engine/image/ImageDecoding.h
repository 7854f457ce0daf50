#pragma once
// What the whole decode (loadImage) and the sliced one (PngSlices) share, so both give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The file's bytes; empty when it cannot be read.
std::vector<unsigned char> readFileBytes(const std::string& path);
// Stores one row of straight-alpha BGRA bytes as premultiplied ARGB32 words; returns whether every pixel of
// it was opaque.
bool storeStraightBgraRow(const unsigned char* bgra, std::uint32_t* argb, int width);

}  // namespace engine
