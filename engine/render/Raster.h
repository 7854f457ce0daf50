#pragma once
// Pictures the renderer makes once and keeps on an object: a fill (gradient, picture fill) or a scaled
// picture, at the size the object covers on screen. Objects that need the same raster (the rows of a list)
// share one.

#include <memory>

#include "engine/display/Node.h"
#include "engine/display/Paint.h"
#include "engine/display/Picture.h"
#include "engine/image/Image.h"

namespace engine {

// Gradients and picture fills as a picture of width by height pixels covering the fill's box.
// `boxWidth`, `boxHeight` (content units) place repeated tiles.
std::unique_ptr<Image> rasterizeFill(const Paint& paint, int width, int height, double boxWidth,
                                     double boxHeight);
// A picture (or one pixel rectangle of it) scaled to width by height pixels with a box filter.
std::unique_ptr<Image> rasterizeScaled(const Image& source, FrameRect from, int width, int height);

// Past this many pixels a fill or picture is drawn straight from its pattern each frame instead of being kept
// (a tall list background would otherwise hold tens of megabytes).
constexpr double kMaxRasterPixels = 8e6;

// The fill as a cairo pattern over `box` of the current user space (caller destroys it); nullptr for solid
// colours and fills without a picture.
cairo_pattern_t* fillPattern(const Paint& paint, const Rect& box);

// What a raster was made from; a raster is remade when this changes.
enum class RasterOutline { Box, RoundedBox, Ellipse };

struct RasterKey {
    Paint paint = NoFill{};
    // A fill cut to its shape here draws as a plain copy, without filling a curved path every frame.
    RasterOutline outline = RasterOutline::Box;
    double cornerRadius = 0;  // content units, for RoundedBox
    const Image* source = nullptr;
    FrameRect frame;
    int width = 0, height = 0;
    double boxWidth = 0, boxHeight = 0;
    bool operator==(const RasterKey&) const = default;
};

struct RasterCache : NodeCache {
    RasterKey key;
    std::shared_ptr<const Image> image;
};

// The object's raster for `key`: its own, another object's with the same key, or one made now.
const Image* cachedRaster(const Node& node, const RasterKey& key);

}  // namespace engine
