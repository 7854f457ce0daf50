#pragma once
// What fills a shape: a solid colour, a linear or radial gradient, or a picture (stretched or repeated).

#include <string>
#include <variant>

#include "engine/display/Geometry.h"
#include "engine/image/Image.h"

namespace engine {

enum class GradientDirection { Down, Up, Right, Left };

// From `from` to `to` along the direction: Down means `from` at the top and `to` at the bottom.
struct LinearGradient {
    Color from{}, to{};
    GradientDirection direction = GradientDirection::Down;
    bool operator==(const LinearGradient&) const = default;
};

// `inner` at the centre out to `outer`. The centre is in the fill's unit coordinates ((0, 0) top-left,
// (1, 1) bottom-right); the radii are fractions of the unit square; the distance's vertical part is
// multiplied by `aspectRatio`. Inside innerRadius the colour is `inner`, beyond outerRadius `outer`.
struct RadialGradient {
    Color inner{}, outer{};
    Point center{0.5, 0.5};
    double innerRadius = 0.25, outerRadius = 0.75;
    double aspectRatio = 1;
    bool operator==(const RadialGradient&) const = default;
};

// A picture over the shape. Without repeat it is stretched to the shape's box. With repeat one tile is
// tileWidth by tileHeight content units (0: the picture's pixel size taken as content units) and the tiling
// is shifted by offsetX, offsetY fractions of a tile.
struct PictureFill {
    std::string path{};  // relative to the resource directory, or absolute
    ImagePtr image{};    // a picture in memory, used instead of path when set
    bool repeat = false;
    double tileWidth = 0, tileHeight = 0;
    double offsetX = 0, offsetY = 0;
    bool operator==(const PictureFill&) const = default;
};

struct NoFill {
    bool operator==(const NoFill&) const = default;
};

using Paint = std::variant<Color, LinearGradient, RadialGradient, PictureFill, NoFill>;

struct Stroke {
    double width = 0;  // 0: no stroke
    Color color{0, 0, 0, 1};
    bool operator==(const Stroke&) const = default;
};

}  // namespace engine
