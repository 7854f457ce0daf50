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

// The nearest whole pixel, halves rounded up on either side of 0: a whole-pixel shift moves the result by as
// much (std::lround rounds -0.5 down), so a part drawn into a picture of its own lands where it would on the
// screen.
int nearestPixel(double v);

// The whole screen pixels an upright box covers: the edges of its box in screen pixels rounded to the nearest
// pixel, at least one pixel each way. Rasters of upright objects are made at this size and copied pixel for
// pixel.
struct WholePixels {
    int x, y, width, height;
};
WholePixels wholePixelsOf(const Rect& screenBox);

// Makes now the raster that an upright rectangle filled with `paint` over `box` (content units) is drawn with
// when `toPixels` maps content units to screen pixels, and keeps it for the run, so that the first frame
// drawing such a rectangle copies it instead of rasterising it. The last two kept are held; an older one goes
// when no object holds it. Nothing for fills without a raster (solid colours, none, past kMaxRasterPixels).
std::shared_ptr<const Image> keepFillRaster(const Paint& paint, const Rect& box, const Matrix& toPixels);

}  // namespace engine
