#pragma once
// Pictures laid over a rectangle of an ARGB32 surface, each at a constant opacity, in one pass over the
// pixels, with the arithmetic of cairo's image backend (pixman's OVER through a solid mask, 8 bits a
// channel, rounded the same way): the bytes are those of painting the pictures one after the other with
// cairo_paint_with_alpha. A cross-fade lays two screen-sized pictures each frame; done one at a time, every
// pixel of the screen is read and written twice, and the background painted under them a third time.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

// Whole target pixels [x, x + width) by [y, y + height).
struct BlendArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const BlendArea&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

// One picture to lay on: its top-left pixel goes at (x, y) of the target; `alpha` as cairo takes it.
struct BlendPicture {
    const Image* image = nullptr;
    int x = 0, y = 0;
    double alpha = 1;
    // When known: for each row of the picture, whether all of it is opaque (opaqueRows below); else the
    // rows are looked at as they are laid.
    std::span<const std::uint8_t> opaqueRows{};
};

// For each pixel row of `image`, 1 when every pixel of it is opaque.
std::vector<std::uint8_t> opaqueRows(const Image& image);

// The 8-bit strength cairo's image backend fades a picture with, for an opacity in [0, 1].
std::uint8_t fadeStrength(double alpha);

// The premultiplied pixel (0xAARRGGBB) cairo stores when it paints `rgba` (0 to 1 each) with SOURCE.
std::uint32_t storedPixel(double r, double g, double b, double a);

// Lays `pictures`, in order, over `area` of `target` (an ARGB32 image surface), every picture covering all
// of `area`; when `base` is set, the area is taken to hold that pixel first (the target is not read). False,
// drawing nothing, when the target is not an ARGB32 image, the area does not lie within it or a picture
// does not cover it.
bool blendPictures(cairo_surface_t* target, const BlendArea& area, std::optional<std::uint32_t> base,
                   std::span<const BlendPicture> pictures);

}  // namespace engine
