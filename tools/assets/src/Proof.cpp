// brioluz-assets-proof: contact sheets of the background pictures with a sample quote in each number's
// colour and shadow, for a person to look at. Not part of the build's outputs.
//
//   brioluz-assets-proof RESOURCES OUTDIR

#include <iostream>
#include <string>

#include <cairo.h>

#include "AtomicWrite.h"
#include "ImageCodecs.h"
#include "Pictures.h"
#include "TextStyles.h"

using namespace assets;

namespace {

// Six tiles of 300 make a sheet 1800 pixels wide, and 48 of them fill eight rows.
constexpr int kTile = 300, kColumns = 6, kPerSheet = 48;

// Centres the inked box of the text on cx: x_bearing is the gap between the pen position and the
// ink, so it is taken off as well. y is the baseline.
void line(cairo_t* cr, const char* text, double cx, double y) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, y);
    cairo_show_text(cr, text);
}

void sample(cairo_t* cr, int n, double x, double y) {
    const QuoteColour c = quoteColourFor(n);
    const QuoteShadow s = quoteShadowFor(n);
    const char* lines[] = {"Cree en ti y todo", "será posible, día", "a día, paso a paso."};
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kTile * 0.085);
    // Pass 0 draws the shadow and pass 1 the text over it; without a shadow the loop starts at 1.
    // The shadow sits 300 * 2.5 / 540, about 1.4 pixels, lower.
    for (int pass = s == QuoteShadow::none ? 1 : 0; pass < 2; ++pass) {
        const double dy = pass == 0 ? kTile * 2.5 / 540 : 0;
        if (pass == 0) {
            s == QuoteShadow::white ? cairo_set_source_rgb(cr, 1, 1, 1)
                                    : cairo_set_source_rgba(cr, 0, 0, 0, 0.65);
        } else {
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.opacity);
        }
        for (int i = 0; i < 3; ++i)
            line(cr, lines[i], x + kTile / 2.0, y + kTile * (0.40 + i * 0.1) + dy);
    }
    cairo_set_font_size(cr, kTile * 0.05);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.authorOpacity);
    line(cr, "Anónimo", x + kTile / 2.0, y + kTile * 0.72);
    // The number, on a small dark tab so it reads on any picture.
    const std::string label = std::to_string(n);
    cairo_rectangle(cr, x, y, kTile * 0.16, kTile * 0.09);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 0.4);
    cairo_set_font_size(cr, kTile * 0.06);
    cairo_move_to(cr, x + 4, y + kTile * 0.07);
    cairo_show_text(cr, label.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brioluz-assets-proof RESOURCES OUTDIR\n";
        return 2;
    }
    const std::string resources = argv[1], out = argv[2];
    for (int first = 1, sheet = 1; first <= kPictureCount; first += kPerSheet, ++sheet) {
        // The third and last sheet starts at 97, so it gets 134 - 97 + 1 = 38 tiles and (38 + 5) /
        // 6 = 7 rows.
        const int count = std::min(kPerSheet, kPictureCount - first + 1);
        const int rows = (count + kColumns - 1) / kColumns;
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kTile, rows * kTile);
        cairo_t* cr = cairo_create(surface);
        for (int i = 0; i < count; ++i) {
            const int n = first + i;
            const double x = (i % kColumns) * kTile, y = (i / kColumns) * kTile;
            std::string bytes;
            // A picture that is absent or cannot be decoded leaves its tile black and unnumbered,
            // and the sheet is still written.
            if (!readWholeFile(resources + "/assets/img" + std::to_string(n) + ".jpg", bytes)) continue;
            const auto image = decodeJpeg(bytes);
            if (!image) continue;
            const Raster small = resampleSquare(*image, 0, 0, image->width, kTile);
            const auto px = toBytes(small);
            // Cairo must finish pending drawing before the pixels are written directly, and must
            // be told afterwards through mark_dirty, or later drawing may work from stale
            // contents.
            cairo_surface_flush(surface);
            unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            for (int yy = 0; yy < kTile; ++yy) {
                // The stride is in bytes and may exceed the row's pixels, so the row is found in
                // bytes first and x is added after the cast, in whole pixels.
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y + yy) * stride) +
                            static_cast<int>(x);
                for (int xx = 0; xx < kTile; ++xx) {
                    const uint8_t* p = &px[(static_cast<size_t>(yy) * kTile + xx) * 3];
                    // RGB24 keeps a pixel in a native-endian 32-bit word with red in bits 16 to
                    // 23; the top byte is unused.
                    row[xx] = 0xff000000u | p[0] << 16 | p[1] << 8 | p[2];
                }
            }
            cairo_surface_mark_dirty(surface);
            sample(cr, n, x, y);
        }
        // The surface has its own reference, so it outlives the context and is released
        // separately, after encoding.
        cairo_destroy(cr);
        const auto png = encodePng(surface);
        cairo_surface_destroy(surface);
        const std::string path = out + "/proof" + std::to_string(sheet) + ".png";
        if (!png || !writeFileAtomically(path, *png)) return 1;
        std::cout << path << "\n";
    }
    return 0;
}
