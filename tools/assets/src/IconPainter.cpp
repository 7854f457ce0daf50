/*
 * Paints SVG icons in a single colour with librsvg and cairo, and writes a table of them as PNG
 * files. The table reader checks colour and side before an entry is kept, so the maker can size
 * its surface straight from the entry. Painting draws the icon on a scratch surface of its own and
 * uses that as a mask on the target, whatever surface the caller's context draws to.
 */
#include "IconPainter.h"

#include <iostream>

#include <librsvg/rsvg.h>

#include "AtomicWrite.h"
#include "ImageCodecs.h"
#include "Table.h"

namespace assets {

bool parseColour(const std::string& hex, Colour& colour) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so a six-digit colour is opaque: "FF8000" becomes 1, about 0.502, 0 and
    // 1.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        try {
            size_t used = 0;
            v[i] = static_cast<unsigned>(std::stoul(hex.substr(i * 2, 2), &used, 16));
            // stoul stops at the first character that is no digit: "1G" would pass as 1, but used
            // is then 1 and the pair is refused.
            if (used != 2) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    colour = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
    return true;
}

bool paintIcon(cairo_t* cr, const std::string& svgPath, double x, double y, double side, Colour colour) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svgPath.c_str(), &error);
    if (!handle) {
        std::cerr << "assets: cannot read icon " << svgPath << ": " << (error ? error->message : "?") << "\n";
        if (error) g_error_free(error);
        return false;
    }
    // Rounds a fractional side up so the last partial pixel has room: 24.5 gives 25, while 24
    // stays 24. The viewport keeps the exact side.
    const int px = static_cast<int>(side + 0.999);
    cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* scr = cairo_create(shape);
    const RsvgRectangle viewport{0, 0, side, side};
    const bool ok = rsvg_handle_render_document(handle, scr, &viewport, &error);
    cairo_destroy(scr);
    g_object_unref(handle);
    if (ok) {
        cairo_save(cr);
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        // Only the alpha of the rendered icon counts here; it is multiplied by the colour's own
        // alpha, so half-covered edge pixels stay smooth.
        cairo_mask_surface(cr, shape, x, y);
        cairo_restore(cr);
    } else {
        std::cerr << "assets: cannot render icon " << svgPath << "\n";
        if (error) g_error_free(error);
    }
    cairo_surface_destroy(shape);
    return ok;
}

bool readIconTable(const std::string& path, std::vector<IconEntry>& icons) {
    std::vector<TableRow> rows;
    if (!readTable(path, rows)) {
        std::cerr << "assets: cannot read " << path << "\n";
        return false;
    }
    for (const TableRow& row : rows) {
        IconEntry e;
        // The cell count is tested first, as the later tests index into the row.
        bool ok = row.cells.size() >= 4 && parseColour(row.cells[2], e.colour) &&
                  row.cells[1].find("..") == std::string::npos;
        if (ok) {
            e.file = row.cells[0];
            e.icon = row.cells[1];
            try {
                e.side = std::stoi(row.cells[3]);
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (!ok || e.side < 8 || e.side > 1024) {
            std::cerr << "assets: " << path << ":" << row.line << ": want file, icon, colour, side\n";
            return false;
        }
        icons.push_back(e);
    }
    return true;
}

bool makeIcons(const std::vector<IconEntry>& icons, const std::string& iconPackage,
               const std::string& resources) {
    for (const IconEntry& icon : icons) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon.side, icon.side);
        cairo_t* cr = cairo_create(surface);
        bool ok = paintIcon(cr, iconPackage + "/" + icon.icon + ".svg", 0, 0, icon.side, icon.colour);
        cairo_destroy(cr);
        // Encoding has to come before the surface is destroyed. A failed paint leaves png empty,
        // so nothing is written for that icon.
        const auto png = ok ? encodePng(surface) : std::nullopt;
        cairo_surface_destroy(surface);
        if (!png || !writeFileAtomically(resources + "/" + icon.file, *png)) {
            std::cerr << "assets: cannot make " << icon.file << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace assets
