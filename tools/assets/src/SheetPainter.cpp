/*
 * Copies each picture's square thumbnail into an in-memory Cairo surface, one per sheet, then
 * encodes the surfaces as PNG and writes them. The thumbFrame lookup gives the sheet and the cell
 * for a picture's number. A picture that has no frame or has the wrong size is reported and
 * skipped while the others are still painted, but the call then returns false and writes no sheet.
 */
#include "SheetPainter.h"

#include <cmath>
#include <iostream>

#include <cairo.h>

#include "AtomicWrite.h"
#include "ImageCodecs.h"
#include "content/ThumbSheets.h"

namespace assets {

bool makeThumbSheets(const std::vector<PictureResult>& pictures, const std::string& resources) {
    const auto& sheets = brioluz::thumbSheets();
    std::vector<cairo_surface_t*> surfaces;
    for (const auto& s : sheets)
        surfaces.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height));
    bool ok = true;
    for (const PictureResult& p : pictures) {
        const auto frame = brioluz::thumbFrame(p.number);
        if (!frame || p.thumb.width != brioluz::kThumbSide || p.thumb.height != brioluz::kThumbSide) {
            std::cerr << "assets: no thumbnail frame for picture " << p.number << "\n";
            ok = false;
            continue;
        }
        cairo_surface_t* surface = surfaces[frame->sheet];
        // Cairo requires a flush before its pixels are touched directly and a mark_dirty
        // afterwards.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < brioluz::kThumbSide; ++y) {
            // The stride is in bytes, so it applies before the cast; frame->x counts pixels, so it
            // is added after it.
            auto* row =
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(frame->y + y) * stride) + frame->x;
            for (int x = 0; x < brioluz::kThumbSide; ++x) {
                const float* px = p.thumb.pixel(x, y);
                auto level = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)) & 0xff; };
                // ARGB32 holds premultiplied colour in native byte order; at full alpha the
                // channels need no scaling. For example (1.0, 0.5, 0.0) gives 0xffff8000.
                row[x] = 0xff000000u | level(px[0]) << 16 | level(px[1]) << 8 | level(px[2]);
            }
        }
        cairo_surface_mark_dirty(surface);
    }
    for (size_t i = 0; i < sheets.size(); ++i) {
        const auto png = encodePng(surfaces[i]);
        // Once ok is false the && chain skips the write, yet each surface is still destroyed
        // below.
        ok = ok && png && writeFileAtomically(resources + "/" + std::string(sheets[i].file), *png);
        cairo_surface_destroy(surfaces[i]);
    }
    return ok;
}

}  // namespace assets
