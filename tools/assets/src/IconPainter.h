#pragma once
// Material icons, rendered with librsvg and filled with one colour.

#include <string>
#include <vector>

#include <cairo.h>

namespace assets {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// "RRGGBB" or "RRGGBBAA"; false when the text is neither.
bool parseColour(const std::string& hex, Colour& colour);

// Paints the SVG icon into the square (x, y, side) of `cr` in `colour`: the icon's own paint is used as a
// mask, so only its shape counts. False, with one console line, when the file cannot be rendered.
bool paintIcon(cairo_t* cr, const std::string& svgPath, double x, double y, double side, Colour colour);

struct IconEntry {
    std::string file;  // under the resource directory
    std::string icon;  // style/name inside the icon package
    Colour colour;
    int side = 0;
};

bool readIconTable(const std::string& path, std::vector<IconEntry>& icons);

// Writes every icon of the table as a PNG of its side.
bool makeIcons(const std::vector<IconEntry>& icons, const std::string& iconPackage,
               const std::string& resources);

}  // namespace assets
