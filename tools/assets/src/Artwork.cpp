/*
 * Draws the app's pictures with cairo and writes them as PNG files. One static list pairs each
 * file name and pixel size with a drawing function; artworkFiles reads the names from it and
 * makeArtwork walks it, giving each piece a fresh surface. The drawing functions work in fractions
 * of the width or height they are given, so a piece can change size without new coordinates. They
 * report success as a bool, which is false only when an icon from the icon package cannot be
 * painted, and the first failure ends the run.
 */
#include "Artwork.h"

#include <cmath>
#include <functional>
#include <iostream>

#include <cairo.h>

#include "AtomicWrite.h"
#include "IconPainter.h"
#include "ImageCodecs.h"

namespace assets {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite{1, 1, 1, 1};

// One picture to make: the file is relative to the resource directory and the size is in pixels.
// The draw function gets that size as doubles along with the icon package's directory, and its
// false result stops makeArtwork.
struct Piece {
    std::string file;
    int width, height;
    std::function<bool(cairo_t*, double w, double h, const std::string& icons)> draw;
};

// Only builds the path, so the caller decides whether to fill or stroke it. The new sub-path keeps
// cairo from drawing a line from an earlier point to the first corner, and cairo itself joins the
// four corner arcs with the straight sides.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A soft shadow under a shape: the same path filled a few times, growing and fading.
void softShadow(cairo_t* cr, const std::function<void(double grow)>& path, double alpha, double spread) {
    // Filling clears cairo's path, so the callback has to build it anew in each round. Where all
    // four layers overlap the shadow is darkest: with alpha 0.35 each adds 0.0875, which comes to
    // about 0.31 in the middle and fades towards the edge.
    for (int i = 4; i >= 1; --i) {
        path(spread * i / 4);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / 4);
        cairo_fill(cr);
    }
}

// The sun of the logo: a disc and twelve rounded rays.
void drawSun(cairo_t* cr, double size, bool monochrome) {
    const double c = size / 2;
    cairo_pattern_t* warm = cairo_pattern_create_radial(c, c * 0.8, size * 0.05, c, c, size * 0.5);
    cairo_pattern_add_color_stop_rgb(warm, 0, 1.0, 0.84, 0.31);
    cairo_pattern_add_color_stop_rgb(warm, 1, 0.96, 0.42, 0.12);
    auto paint = [&] {
        if (monochrome) {
            cairo_set_source_rgb(cr, 1, 1, 1);
        } else {
            cairo_set_source(cr, warm);
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, size * 0.055);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Rays stand 30 degrees apart and alternate in length. The round cap adds half the line
        // width, so a long ray ends at 0.47 + 0.0275 = 0.4975 of the size, just inside the
        // picture's edge at 0.5.
        const double inner = size * 0.33, outer = size * (i % 2 ? 0.43 : 0.47);
        cairo_move_to(cr, c + inner * std::cos(a), c + inner * std::sin(a));
        cairo_line_to(cr, c + outer * std::cos(a), c + outer * std::sin(a));
    }
    paint();
    cairo_stroke(cr);
    cairo_arc(cr, c, c, size * 0.27, 0, 2 * kPi);
    paint();
    cairo_fill(cr);
    // Releases only this function's reference; the context keeps its own for as long as the
    // pattern is its source.
    cairo_pattern_destroy(warm);
    // An opening quotation mark in the sun: the app is about quotes.
    auto comma = [&](double x, double y, double r) {
        // Each mark is a disc with a curved tail that rises to the right, to 2.6 radii above the
        // disc's centre.
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_move_to(cr, x - r, y);
        cairo_curve_to(cr, x - r, y - r * 1.6, x + r * 0.2, y - r * 2.4, x + r * 1.2, y - r * 2.6);
        cairo_curve_to(cr, x + r * 0.2, y - r * 1.9, x + r * 0.1, y - r * 1.2, x + r, y);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    if (monochrome) {
        // White marks would vanish on the white sun, so here they are cut out as transparent
        // holes.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    } else {
        cairo_set_source_rgb(cr, 1, 1, 1);
    }
    comma(c - size * 0.085, c + size * 0.06, size * 0.06);
    comma(c + size * 0.085, c + size * 0.06, size * 0.06);
    // The operator stays set on the context, so without this reset whatever is drawn next would
    // erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

bool logo(cairo_t* cr, double w, double, const std::string&) {
    drawSun(cr, w, false);
    return true;
}

bool logoTile(cairo_t* cr, double w, double, const std::string&) {
    // The tiled pattern shows at 10 % opacity: white, with room around it so the tiles do not touch.
    cairo_translate(cr, w * 0.15, w * 0.15);
    // On the 128 pixel tile this gives a sun 89.6 wide with 19.2 free on each side.
    drawSun(cr, w * 0.7, true);
    return true;
}

// Cairo has no gradient that runs along an arc, so the fading tail is built from 90 short arcs of
// rising opacity. Together they cover 0.85 of the circle, or 306 degrees, starting at the top and
// running clockwise.
bool spinner(cairo_t* cr, double w, double, const std::string&) {
    const double c = w / 2, r = w * 0.38;
    cairo_set_line_width(cr, w * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    const int steps = 90;
    for (int i = 0; i < steps; ++i) {
        const double a0 = -kPi / 2 + 2 * kPi * i / steps * 0.85;
        // Each arc runs 0.2 of a step into the next, which hides the hairline gaps that butt caps
        // would leave between them.
        const double a1 = -kPi / 2 + 2 * kPi * (i + 1.2) / steps * 0.85;
        cairo_arc(cr, c, c, r, a0, a1);
        // The power keeps the tail faint for longer: halfway along, the opacity is 0.5 to the
        // power 1.5, about 0.35, and the last arc is fully opaque.
        cairo_set_source_rgba(cr, 1, 1, 1, std::pow((i + 1.0) / steps, 1.5));
        cairo_stroke(cr);
    }
    const double end = -kPi / 2 + 2 * kPi * 0.85;
    // The dot's radius is half the line width, so it rounds off the bright end while the faint end
    // stays flat.
    cairo_arc(cr, c + r * std::cos(end), c + r * std::sin(end), w * 0.045, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return true;
}

bool turnUpright(cairo_t* cr, double w, double, const std::string&) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, w * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The phone, upright, with its earpiece and button.
    roundedRect(cr, w * 0.36, w * 0.22, w * 0.28, w * 0.5, w * 0.04);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.46, w * 0.27);
    cairo_line_to(cr, w * 0.54, w * 0.27);
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.5, w * 0.665, w * 0.018, 0, 2 * kPi);
    cairo_fill(cr);
    // Two arrows turning around it, one over the top and one under the bottom.
    const double cx = w / 2, cy = w * 0.47, r = w * 0.4;
    // Cairo's angles grow clockwise because y points down. The first arc runs from 207 to 333
    // degrees, centred on the top at 270, and the second from 27 to 153, centred on the bottom at
    // 90.
    for (const double from : {kPi * 1.15, kPi * 0.15}) {
        const double to = from + kPi * 0.7;
        cairo_arc(cr, cx, cy, r, from, to);
        cairo_stroke(cr);
        const double tx = cx + r * std::cos(to), ty = cy + r * std::sin(to);
        // The head points along the arc at its end.
        const double dx = -std::sin(to), dy = std::cos(to);
        const double head = w * 0.07;
        // Both barbs start one head length back along the tangent and 0.8 of that to either side,
        // about 39 degrees off the arc. Drawing them as one path through the tip lets the round
        // join shape the point.
        cairo_move_to(cr, tx - head * (dx + dy * 0.8), ty - head * (dy - dx * 0.8));
        cairo_line_to(cr, tx, ty);
        cairo_line_to(cr, tx - head * (dx - dy * 0.8), ty - head * (dy + dx * 0.8));
        cairo_stroke(cr);
    }
    return true;
}

bool checkMark(cairo_t* cr, double w, double h, const std::string&) {
    auto path = [&] {
        cairo_move_to(cr, w * 0.17, h * 0.52);
        cairo_line_to(cr, w * 0.40, h * 0.80);
        cairo_line_to(cr, w * 0.84, h * 0.18);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking uses up the path, so it is built twice. The lower stroke is 0.2 of the height wide
    // and the white one 0.12, which leaves a dark rim of 0.04 on each side, or 11.2 pixels at a
    // height of 280.
    path();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, h * 0.2);
    cairo_stroke(cr);
    path();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, h * 0.12);
    cairo_stroke(cr);
    return true;
}

// The picker's page arrow: a dark disc with a white chevron pointing left; the picker turns it.
bool pageArrow(cairo_t* cr, double w, double, const std::string& icons) {
    cairo_arc(cr, w / 2, w / 2, w * 0.46, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.13);
    cairo_fill(cr);
    return paintIcon(cr, icons + "/round/navigate_before.svg", w * 0.15, w * 0.15, w * 0.7, kWhite);
}

// Previous and next picture: a white chevron with a soft shadow, to read over light and dark pictures.
bool pictureArrow(cairo_t* cr, double w, const std::string& icons, const char* name) {
    const std::string svg = icons + "/round/" + name + ".svg";
    // The chevron fills little of the icon's own square, so the square is drawn larger than the picture.
    const double side = w * 1.3, at = (w - side) / 2;
    // Three faint copies, shifted down by 3, 2 and 1 percent of the width, build up the shadow;
    // where they all overlap it is about 0.45 opaque. A missing icon already fails at the first
    // copy.
    for (int i = 3; i >= 1; --i) {
        if (!paintIcon(cr, svg, at, at + i * w * 0.01, side, {0, 0, 0, 0.18})) return false;
    }
    return paintIcon(cr, svg, at, at, side, kWhite);
}

bool scrollThumb(cairo_t* cr, double w, double h, const std::string&) {
    // Drawn white: the lists tint it white at 0.3; the grip lines stay visible as a darker grey.
    roundedRect(cr, w * 0.1, 0, w * 0.8, h, w * 0.4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.06);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    // The lines lie 0.16 of the width apart around the middle, which is 20 pixels at a width of
    // 125. They form one path and are stroked together after the loop.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w * 0.35, h / 2 + i * w * 0.16);
        cairo_line_to(cr, w * 0.65, h / 2 + i * w * 0.16);
    }
    cairo_stroke(cr);
    return true;
}

// The switch's parts share one frame: the track centred, the knob at its left (the app moves it 35 of 80).
void trackPath(cairo_t* cr, double w, double h) {
    // The side margins of 0.0875 make the track symmetric, and a radius of half its height gives
    // it fully round ends.
    roundedRect(cr, w * 0.0875, h * 0.3, w * 0.825, h * 0.4, h * 0.2);
}

bool switchTrack(cairo_t* cr, double w, double h, bool on) {
    trackPath(cr, w, h);
    if (on) {
        cairo_set_source_rgb(cr, 0.30, 0.71, 0.67);
    } else {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    }
    cairo_fill(cr);
    return true;
}

bool switchKnob(cairo_t* cr, double w, double h, const std::string&) {
    // With a travel of 35 of 80 the knob's centre goes from 0.28 to 0.7175 of the width, nearly
    // the mirror image of where it starts. Changing this position or the track's margins alone
    // would make the two ends uneven.
    const double cx = w * 0.28, cy = h / 2, r = h * 0.36;
    softShadow(
        cr, [&](double grow) { cairo_arc(cr, cx, cy + h * 0.03, r + grow, 0, 2 * kPi); }, 0.35, h * 0.06);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
    cairo_fill(cr);
    return true;
}

bool touchArea(cairo_t* cr, double w, double h, const std::string&) {
    // All but invisible: a fully transparent picture would take no touches on the phone.
    cairo_rectangle(cr, 0, 0, w, h);
    // One step of 255 is the smallest opacity that an 8-bit alpha channel can hold above zero.
    cairo_set_source_rgba(cr, 1, 1, 1, 1.0 / 255);
    cairo_fill(cr);
    return true;
}

// One of the editor's round buttons: a disc in its colour with a white glyph.
bool roundButton(cairo_t* cr, double w, const std::string& icons, const char* glyph, double r, double g,
                 double b) {
    const double c = w / 2, radius = w * 0.44;
    softShadow(
        cr, [&](double grow) { cairo_arc(cr, c, c + w * 0.02, radius + grow, 0, 2 * kPi); }, 0.3, w * 0.04);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, c - radius, 0, c + radius);
    // The gradient runs from a lighter shade at the top to a darker one at the bottom. The cap
    // matters for strong components: 0.90 would become 1.095 and is held at 1, while its lower end
    // is 0.765.
    cairo_pattern_add_color_stop_rgb(fill, 0, std::min(1.0, r * 1.15 + 0.06), std::min(1.0, g * 1.15 + 0.06),
                                     std::min(1.0, b * 1.15 + 0.06));
    cairo_pattern_add_color_stop_rgb(fill, 1, r * 0.85, g * 0.85, b * 0.85);
    cairo_arc(cr, c, c, radius, 0, 2 * kPi);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    return paintIcon(cr, icons + "/round/" + glyph + ".svg", w * 0.22, w * 0.22, w * 0.56, kWhite);
}

// A launcher icon of one of the maker's other apps: a rounded square in its two colours, lit from the
// top, with a white glyph; a thin margin leaves room for its shadow on the white window.
bool appIcon(cairo_t* cr, double w, const std::string& icons, const char* glyph, Colour top, Colour bottom) {
    // At 320 pixels the square is 288 wide with a margin of 16. The shadow reaches 0.95 + 0.015 +
    // 0.025 = 0.99 of the height at its lowest, so it still ends inside the picture.
    const double at = w * 0.05, side = w * 0.9, radius = side * 0.22;
    softShadow(
        cr,
        [&](double grow) {
            // The rectangle grows by the same amount on all sides and its radius grows with it,
            // which keeps the shadow's corners parallel to the icon's.
            roundedRect(cr, at - grow, at + w * 0.015 - grow, side + 2 * grow, side + 2 * grow,
                        radius + grow);
        },
        0.25, w * 0.025);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, at, 0, at + side);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    roundedRect(cr, at, at, side, side, radius);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    return paintIcon(cr, icons + "/round/" + glyph + ".svg", w * 0.22, w * 0.22, w * 0.56, kWhite);
}

Piece appIconPiece(const char* file, const char* glyph, Colour top, Colour bottom) {
    // The captures are copies because the function outlives this call in the static list. The
    // glyph is copied only as a pointer, so its text has to live as long as the list does, as
    // string literals do.
    return {file, 320, 320, [glyph, top, bottom](cairo_t* cr, double w, double, const std::string& i) {
                return appIcon(cr, w, i, glyph, top, bottom);
            }};
}

// The list is built on the first call and then kept. Adding an entry here is enough for the file
// to be both drawn and reported by artworkFiles.
const std::vector<Piece>& pieces() {
    using namespace std::placeholders;
    static const std::vector<Piece> all = {
        {"logob.png", 512, 512, logo},
        {"logo.png", 128, 128, logoTile},
        {"assets/loading.png", 256, 256, spinner},
        {"assets/orientationImg.png", 400, 400, turnUpright},
        {"assets/check.png", 330, 280, checkMark},
        {"assets/thumb2.png", 125, 420, scrollThumb},
        {"assets/icon-font/firstItem.png", 240, 240, pageArrow},
        {"assets/icon-font/prevImg.png", 360, 360,
         [](cairo_t* cr, double w, double, const std::string& i) {
             return pictureArrow(cr, w, i, "chevron_left");
         }},
        {"assets/icon-font/nextImg.png", 360, 360,
         [](cairo_t* cr, double w, double, const std::string& i) {
             return pictureArrow(cr, w, i, "chevron_right");
         }},
        {"assets/icon-font/switchOff.png", 200, 112,
         [](cairo_t* cr, double w, double h, const std::string&) { return switchTrack(cr, w, h, false); }},
        {"assets/icon-font/switchOn.png", 200, 112,
         [](cairo_t* cr, double w, double h, const std::string&) { return switchTrack(cr, w, h, true); }},
        {"assets/icon-font/switchBolita.png", 200, 112, switchKnob},
        {"assets/icon-font/switchTouch.png", 200, 112, touchArea},
        {"assets/icon-font/newBttn.png", 150, 150,
         [](cairo_t* cr, double w, double, const std::string& i) {
             return roundButton(cr, w, i, "add", 0.12, 0.53, 0.90);
         }},
        {"assets/icon-font/doneBttn.png", 150, 150,
         [](cairo_t* cr, double w, double, const std::string& i) {
             return roundButton(cr, w, i, "done", 0.26, 0.63, 0.28);
         }},
        {"assets/icon-font/deleteBttn.png", 150, 150,
         [](cairo_t* cr, double w, double, const std::string& i) {
             return roundButton(cr, w, i, "delete", 0.90, 0.22, 0.21);
         }},
        {"assets/icon-font/dismissBttn.png", 150, 150,
         [](cairo_t* cr, double w, double, const std::string& i) {
             return roundButton(cr, w, i, "close", 0.46, 0.46, 0.46);
         }},
        // The other-apps window's icons (130 units).
        appIconPiece("assets/otherApps/sopaDeLetras.png", "spellcheck", {0.99, 0.62, 0.25},
                     {0.93, 0.36, 0.13}),
        appIconPiece("assets/otherApps/sudokuClasico.png", "apps", {0.35, 0.55, 0.98}, {0.16, 0.30, 0.80}),
        appIconPiece("assets/otherApps/crucigramas.png", "grid_4x4", {0.42, 0.42, 0.47}, {0.20, 0.20, 0.25}),
        appIconPiece("assets/otherApps/adivinaLaPalabra.png", "quiz", {0.67, 0.42, 0.95}, {0.42, 0.18, 0.75}),
        appIconPiece("assets/otherApps/parejasDeAnimales.png", "pets", {0.40, 0.80, 0.45},
                     {0.12, 0.56, 0.28}),
        appIconPiece("assets/otherApps/frasesDeAmor.png", "favorite", {0.99, 0.45, 0.55}, {0.86, 0.16, 0.33}),
        appIconPiece("assets/otherApps/buenosDias.png", "wb_sunny", {1.00, 0.82, 0.30}, {0.98, 0.55, 0.10}),
    };
    return all;
}

}  // namespace

std::vector<std::string> artworkFiles() {
    std::vector<std::string> files;
    for (const Piece& p : pieces())
        files.push_back(p.file);
    return files;
}

// Stops at the first piece that cannot be drawn, encoded or written; the files written before it
// stay in place.
bool makeArtwork(const std::string& iconPackage, const std::string& resources) {
    for (const Piece& p : pieces()) {
        // A new image surface starts out fully transparent, so whatever a piece leaves unpainted
        // is see-through in the PNG.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(surface);
        const bool drawn = p.draw(cr, p.width, p.height, iconPackage);
        // The context goes before encoding, since drawing is over; the surface has its own
        // reference and lives until the PNG bytes exist.
        cairo_destroy(cr);
        const auto png = drawn ? encodePng(surface) : std::nullopt;
        cairo_surface_destroy(surface);
        if (!png || !writeFileAtomically(resources + "/" + p.file, *png)) {
            std::cerr << "assets: cannot draw " << p.file << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace assets
