/*
 * Turns gradient and picture fills, and scaled parts of pictures, into ARGB32 pixels, so that a
 * later draw can copy them instead of computing them again. A request goes from the node's own
 * cache to a list of rasters shared by equal keys, and pixels are made when neither has them. The
 * shared list holds weak references: nodes own the images through their caches, and a short list
 * of strong references keeps the latest prepared fills alive. A separate path builds a cairo
 * pattern for the same paints, to be drawn without a raster. Both lists are plain statics without
 * a lock, so calls must not overlap across threads.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Channels from 0 to 1, not yet multiplied by alpha.
struct Rgba {
    double r, g, b, a;
};

// Packs 0xAARRGGBB with the colour channels multiplied by alpha, as cairo's ARGB32 expects. Pure
// red at alpha 0.5 gives 127.5 for both alpha and red, rounded to 128: 0x80800000.
std::uint32_t premultiplied(const Rgba& c) {
    auto channel = [&](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v * c.a, 0.0, 1.0) * 255));
    };
    auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(c.a, 0.0, 1.0) * 255));
    return (alpha << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// Blends the plain channels and the alpha separately; premultiplying comes afterwards, on the
// blended result.
Rgba mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Marked opaque, a raster is drawn with the SOURCE operator: a plain copy of the same format as the screen.
std::unique_ptr<Image> newRaster(int width, int height, bool opaque) {
    auto image = std::make_unique<Image>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    image->setOpaque(opaque);
    return image;
}

// A view of an image's memory that owns nothing, so the image must outlive it. The stride is in
// bytes, which is why the row offset is added before the cast to 32-bit pixels.
struct Pixels {
    unsigned char* data;
    int stride;
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    }
};

// Cairo requires a flush before its pixels are touched directly; whoever writes through the result
// must call cairo_surface_mark_dirty when done.
Pixels pixelsOf(Image& image) {
    cairo_surface_flush(image.surface());
    return {cairo_image_surface_get_data(image.surface()), cairo_image_surface_get_stride(image.surface())};
}

std::unique_ptr<Image> linear(const LinearGradient& g, int width, int height) {
    // Every blended alpha lies between the two ends, so both ends being opaque makes the whole
    // raster opaque.
    auto image = newRaster(width, height, g.from.a >= 1 && g.to.a >= 1);
    Pixels px = pixelsOf(*image);
    bool vertical = g.direction == GradientDirection::Down || g.direction == GradientDirection::Up;
    bool reversed = g.direction == GradientDirection::Up || g.direction == GradientDirection::Left;
    auto at = [&](int i, int n) {
        // Sampled at pixel centres: four pixels take t = 0.125, 0.375, 0.625 and 0.875, and a
        // single pixel takes the middle colour.
        double t = n > 1 ? (i + 0.5) / n : 0.5;
        return premultiplied(mix(g.from, g.to, reversed ? 1 - t : t));
    };
    if (vertical) {
        for (int y = 0; y < height; ++y)
            std::fill_n(px.row(y), width, at(y, height));
    } else {
        // Each row of a horizontal gradient is the same, so one is computed and copied down. Row 0
        // is written unconditionally, which relies on rasterizeFill turning away empty sizes.
        std::uint32_t* first = px.row(0);
        for (int x = 0; x < width; ++x)
            first[x] = at(x, width);
        for (int y = 1; y < height; ++y)
            std::copy_n(first, width, px.row(y));
    }
    cairo_surface_mark_dirty(image->surface());
    return image;
}

// Distance in the fill's unit square (vertical part times the aspect ratio) from the centre: the inner colour
// up to innerRadius, the outer one from outerRadius, straight between.
std::unique_ptr<Image> radial(const RadialGradient& g, int width, int height) {
    auto image = newRaster(width, height, g.inner.a >= 1 && g.outer.a >= 1);
    Pixels px = pixelsOf(*image);
    // A table of colours along the distance keeps the per-pixel work to one square root.
    constexpr int kSteps = 1024;
    // One entry more than the steps, so that index kSteps holds exactly the outer colour.
    std::uint32_t table[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i)
        table[i] = premultiplied(mix(g.inner, g.outer, static_cast<double>(i) / kSteps));
    // Equal radii would divide by zero; the tiny span turns them into a hard edge instead. With
    // radii 0.25 and 0.75 the scale is 2048, so a distance of 0.5 lands on entry 512, halfway
    // between the colours.
    double span = std::max(1e-9, g.outerRadius - g.innerRadius);
    double scale = kSteps / span;
    // The squared horizontal distance of each column, worked out once rather than on every row.
    std::vector<double> du2(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        double du = (x + 0.5) / width - g.center.x;
        du2[x] = du * du;
    }
    for (int y = 0; y < height; ++y) {
        double dv = ((y + 0.5) / height - g.center.y) * g.aspectRatio;
        double dv2 = dv * dv;
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < width; ++x) {
            double s = (std::sqrt(du2[x] + dv2) - g.innerRadius) * scale;
            // The limits are tested on the double, before the cast, because a very large value
            // does not fit an int. Below kSteps, adding 0.5 picks the nearest entry, at most
            // kSteps itself.
            int i = s <= 0 ? 0 : s >= kSteps ? kSteps : static_cast<int>(s + 0.5);
            row[x] = table[i];
        }
    }
    cairo_surface_mark_dirty(image->surface());
    return image;
}

std::unique_ptr<Image> pictureFill(const PictureFill& f, int width, int height, double boxWidth,
                                   double boxHeight) {
    // A picture given directly wins over the path; the shared pointer keeps either alive while it
    // is painted.
    ImagePtr source = f.image ? f.image : loadCachedImage(f.path);
    if (!source) return nullptr;
    auto image = newRaster(width, height, source->opaque());
    cairo_t* cr = cairo_create(image->surface());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source->surface());
    double iw = source->width(), ih = source->height();
    cairo_matrix_t m;
    if (!f.repeat) {
        // Stretched over the box.
        cairo_matrix_init_scale(&m, iw / width, ih / height);
        // Repeats the edge pixels outwards, so filtering at the border does not mix in
        // transparency.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    } else {
        // Tile sizes are in box units and are converted to raster pixels here. A 50-unit tile in a
        // 100-unit box rastered 200 pixels wide covers 100 pixels; a picture 64 pixels wide is
        // then read at 0.64 picture pixels per raster pixel.
        double tileW = (f.tileWidth > 0 ? f.tileWidth : iw) * width / std::max(1e-9, boxWidth);
        double tileH = (f.tileHeight > 0 ? f.tileHeight : ih) * height / std::max(1e-9, boxHeight);
        // Raster pixel -> picture pixel, shifted by the offset in tiles.
        cairo_matrix_init_scale(&m, iw / tileW, ih / tileH);
        cairo_matrix_translate(&m, -f.offsetX * tileW, -f.offsetY * tileH);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    }
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    // SOURCE stores the picture's colour and alpha as they are, without blending.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    return image;
}

// The raster with everything outside the shape's outline made transparent (edges antialiased).
std::unique_ptr<Image> cutToOutline(const Image& fill, const RasterKey& key) {
    // Not opaque even when the fill is, since the pixels outside the outline end up transparent.
    auto cut = newRaster(key.width, key.height, false);
    cairo_t* cr = cairo_create(cut->surface());
    // The outline is drawn in box units, so the corner radius needs no conversion even when the
    // two axes scale differently.
    cairo_scale(cr, key.width / key.boxWidth, key.height / key.boxHeight);
    if (key.outline == RasterOutline::Ellipse) {
        cairo_translate(cr, key.boxWidth / 2, key.boxHeight / 2);
        cairo_scale(cr, key.boxWidth / 2, key.boxHeight / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    } else {
        // Limited to half the shorter side, or opposite corners would overlap: a 100 by 40 box
        // with radius 30 gets 20.
        double r = std::clamp(key.cornerRadius, 0.0, std::min(key.boxWidth, key.boxHeight) / 2);
        double w = key.boxWidth, h = key.boxHeight;
        cairo_new_sub_path(cr);
        cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
        cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
        cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    // Cairo has already transformed the path's points, so resetting the matrix leaves the outline
    // in place and lets the fill be laid pixel for pixel.
    cairo_identity_matrix(cr);
    cairo_clip(cr);
    cairo_set_source_surface(cr, fill.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return cut;
}

}  // namespace

// Null for an empty size, a picture that does not load, or a paint that is neither a gradient nor
// a picture; callers must check.
std::unique_ptr<Image> rasterizeFill(const Paint& paint, int width, int height, double boxWidth,
                                     double boxHeight) {
    if (width <= 0 || height <= 0) return nullptr;
    if (auto* g = std::get_if<LinearGradient>(&paint)) return linear(*g, width, height);
    if (auto* g = std::get_if<RadialGradient>(&paint)) return radial(*g, width, height);
    if (auto* f = std::get_if<PictureFill>(&paint))
        return pictureFill(*f, width, height, boxWidth, boxHeight);
    return nullptr;
}

std::unique_ptr<Image> rasterizeScaled(const Image& source, FrameRect from, int width, int height) {
    if (width <= 0 || height <= 0 || from.width <= 0 || from.height <= 0) return nullptr;
    auto image = newRaster(width, height, source.opaque());
    // Confines sampling to the frame: the padding below then extends the frame's own edge, and
    // neighbouring frames of a sheet do not bleed in.
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(source.surface(), from.x, from.y, from.width, from.height);
    cairo_t* cr = cairo_create(image->surface());
    cairo_scale(cr, static_cast<double>(width) / from.width, static_cast<double>(height) / from.height);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(part);
    return image;
}

// The caller owns the returned pattern and must destroy it. Null means a picture that did not load
// or a paint of another kind. The box needs a non-zero width and height, because both are divided
// by.
cairo_pattern_t* fillPattern(const Paint& paint, const Rect& box) {
    cairo_pattern_t* pattern = nullptr;
    // Pattern space is the fill's unit square (radial: its height times the aspect ratio).
    cairo_matrix_t toUnit;
    cairo_matrix_init_scale(&toUnit, 1 / box.width, 1 / box.height);
    // Cairo applies the later translate first: with a box at x 10 and 200 wide, x 110 becomes 100,
    // then 0.5.
    cairo_matrix_translate(&toUnit, -box.x, -box.y);
    auto stop = [](cairo_pattern_t* p, double at, const Color& c) {
        cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
    };
    if (auto* g = std::get_if<LinearGradient>(&paint)) {
        // Starts as Down, top to bottom; the other directions override the ends they need.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 1;
        if (g->direction == GradientDirection::Up) y0 = 1, y1 = 0;
        if (g->direction == GradientDirection::Right) y1 = 0, x1 = 1;
        if (g->direction == GradientDirection::Left) y1 = 0, x0 = 1;
        pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
        stop(pattern, 0, g->from);
        stop(pattern, 1, g->to);
    } else if (auto* g = std::get_if<RadialGradient>(&paint)) {
        double cy = g->center.y * g->aspectRatio;
        pattern =
            cairo_pattern_create_radial(g->center.x, cy, g->innerRadius, g->center.x, cy, g->outerRadius);
        stop(pattern, 0, g->inner);
        stop(pattern, 1, g->outer);
        cairo_matrix_t aspect;
        cairo_matrix_init_scale(&aspect, 1, g->aspectRatio);
        // Applies the unit-square mapping first and the aspect stretch second, matching the
        // centre's y scaled above, so the circles stay round in pattern space.
        cairo_matrix_multiply(&toUnit, &toUnit, &aspect);
    } else if (auto* f = std::get_if<PictureFill>(&paint)) {
        ImagePtr source = f->image ? f->image : loadCachedImage(f->path);
        if (!source) return nullptr;
        pattern = cairo_pattern_create_for_surface(source->surface());
        double iw = source->width(), ih = source->height();
        cairo_matrix_t m;
        if (f->repeat) {
            double tw = f->tileWidth > 0 ? f->tileWidth : iw, th = f->tileHeight > 0 ? f->tileHeight : ih;
            cairo_matrix_init_scale(&m, iw / tw, ih / th);
            // Tiles are measured in the box's own units here, not in raster pixels as in
            // pictureFill, so there is no conversion by raster size.
            cairo_matrix_translate(&m, -box.x - f->offsetX * tw, -box.y - f->offsetY * th);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        } else {
            cairo_matrix_init_scale(&m, iw / box.width, ih / box.height);
            cairo_matrix_translate(&m, -box.x, -box.y);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        }
        // This matrix maps straight to picture pixels, so the unit-square one set at the end must
        // not replace it; hence the early return.
        cairo_pattern_set_matrix(pattern, &m);
        return pattern;
    } else {
        return nullptr;
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_matrix(pattern, &toUnit);
    return pattern;
}

namespace {

// Rasters some object holds, by what they were made from.
struct SharedRaster {
    RasterKey key;
    // Weak, so this list never keeps pixels alive by itself; the entry expires when the last
    // holder lets go.
    std::weak_ptr<const Image> image;
};

std::vector<SharedRaster>& sharedRasters() {
    static std::vector<SharedRaster> rasters;
    return rasters;
}

// A key with a source picture is scaled from its frame, and its paint and outline are not looked
// at. Otherwise the paint is rastered, then cut if the outline is not a plain box.
std::shared_ptr<const Image> makeRaster(const RasterKey& key) {
    if (key.source) return rasterizeScaled(*key.source, key.frame, key.width, key.height);
    std::unique_ptr<Image> image =
        rasterizeFill(key.paint, key.width, key.height, key.boxWidth, key.boxHeight);
    if (image && key.outline != RasterOutline::Box) image = cutToOutline(*image, key);
    return image;
}

// The raster some object already holds for `key`, or one made now and offered to the others.
std::shared_ptr<const Image> sharedRaster(const RasterKey& key) {
    auto& shared = sharedRasters();
    for (const auto& s : shared) {
        if (s.key == key) {
            // A matching entry may have expired; the search then goes on and a new raster is made.
            if (auto image = s.image.lock()) return image;
        }
    }
    std::shared_ptr<const Image> image = makeRaster(key);
    if (image) {
        // Dead entries are cleared just before one is added, which keeps the list from growing
        // with rasters nobody holds. A failed raster is not listed, so another request tries
        // again.
        std::erase_if(shared, [](const SharedRaster& s) { return s.image.expired(); });
        shared.push_back({key, image});
    }
    return image;
}

}  // namespace

// The pointer is borrowed from the node's cache and must not be used after that cache is replaced.
// A null result is cached too, so this node does not retry a failed picture until its key changes.
const Image* cachedRaster(const Node& node, const RasterKey& key) {
    auto* cache = dynamic_cast<RasterCache*>(node.cache());
    if (cache && cache->key == key) return cache->image.get();
    auto fresh = std::make_unique<RasterCache>();
    fresh->key = key;
    fresh->image = sharedRaster(key);
    // Taken before the move, which leaves `fresh` empty.
    const Image* image = fresh->image.get();
    node.setCache(std::move(fresh));
    return image;
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, so the rounding does not
// change as a box crosses the origin.
int nearestPixel(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// Rounds the edges, not the size, so boxes that touch still touch in pixels. From 10.4 with width
// 20.3, the edges become 10 and 31, giving 21 pixels; a neighbour starting at 30.7 also starts at
// 31. Thin boxes keep at least one pixel.
WholePixels wholePixelsOf(const Rect& screenBox) {
    const int x0 = nearestPixel(screenBox.x), y0 = nearestPixel(screenBox.y);
    const int x1 = nearestPixel(screenBox.xMax()), y1 = nearestPixel(screenBox.yMax());
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// Prepares a fill ahead of drawing and holds it, so a later request with an equal key finds it in
// the shared list. Rotated, skewed or mirrored boxes are declined with null, as are empty and
// oversized ones.
std::shared_ptr<const Image> keepFillRaster(const Paint& paint, const Rect& box, const Matrix& toPixels) {
    if (box.width <= 0 || box.height <= 0 || !toPixels.axisAligned() || toPixels.a <= 0 || toPixels.d <= 0)
        return nullptr;
    const WholePixels px = wholePixelsOf(toPixels.apply(box));
    // Multiplied as doubles, since the product of two large ints could overflow.
    if (static_cast<double>(px.width) * px.height > kMaxRasterPixels) return nullptr;
    RasterKey key;
    key.paint = paint;
    key.width = px.width, key.height = px.height, key.boxWidth = box.width, key.boxHeight = box.height;
    std::shared_ptr<const Image> image = sharedRaster(key);
    if (!image) return nullptr;
    // A screen-sized raster is about ten megabytes: two are held, the newest last.
    constexpr std::size_t kKept = 2;
    static std::vector<std::shared_ptr<const Image>> kept;
    // Removing it first moves a repeated raster to the newest place without a duplicate. With A
    // and B held, asking for A leaves B, A; asking for C then drops B.
    std::erase(kept, image);
    if (kept.size() >= kKept) kept.erase(kept.begin());
    kept.push_back(image);
    return image;
}

}  // namespace engine
