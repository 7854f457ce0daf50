#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/display/Group.h"
#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/render/Blend.h"
#include "engine/render/Raster.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// A group cached as a layer keeps its picture in strips of this many pixel rows, so that a long list keeps
// only the strips near the screen.
constexpr int kStripHeight = 256;
// A group wider than this, in pixels, is drawn as any other group.
constexpr int kMaxLayerWidth = 8192;
// Strips farther off screen than this share of the screen's height are let go when their group is drawn.
constexpr double kStripMargin = 0.5;
// A layer whose group was not drawn for this many frames is let go.
constexpr std::uint64_t kForgetAfterFrames = 30;

struct LayerStrip {
    std::unique_ptr<Image> image;
    std::vector<std::pair<int, int>> opaque;  // each row's longest run of opaque pixels
    std::uint64_t used = 0;                   // the last frame in which it lay on screen
};

// The picture of a group cached as a layer, in pixels whose origin is the group's origin on screen: the
// whole pixels [x0, x1) by [y0, y1) hold what the group draws, cut into strips from y0 down.
// What a child of a layered group was when the layer's strips were last checked: a change to it (or
// under it), a move, a turn, a fade or hiding it redraws the strips where it lay and where it lies.
struct ChildState {
    const Node* node = nullptr;
    std::uint64_t subtree = 0;
    Matrix transform;
    double alpha = 1;
    bool visible = true;
    Rect bounds;  // what it draws, in the group's coordinates (Rect::nothing() for nothing)

    bool operator==(const ChildState&) const = default;
};

struct CachedLayer : NodeCache {
    std::uint64_t store = 0;
    std::uint64_t subtree = 0;
    std::uint64_t own = 0;  // the group's own revision (its clip)
    unsigned fonts = 0;
    double sx = 0, sy = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::map<int, LayerStrip> strips;
    std::uint64_t visited = 0;  // the last frame that drew the group
    std::vector<ChildState> children;

    // The same picture in the same place: only what lies under the group may have changed.
    bool samePicture(const CachedLayer& o) const {
        return own == o.own && fonts == o.fonts && sx == o.sx && sy == o.sy && x0 == o.x0 && y0 == o.y0 &&
               x1 == o.x1 && y1 == o.y1;
    }
};

std::size_t stripBytes(const LayerStrip& strip) {
    if (!strip.image) return 0;
    return static_cast<std::size_t>(strip.image->width()) * static_cast<std::size_t>(strip.image->height()) *
           4;
}

std::uint64_t nextStoreId() {
    static std::uint64_t id = 0;
    return ++id;
}

}  // namespace

// The groups whose layers one renderer keeps, so that it can let them go: when the group is gone, hidden
// or no longer drawn, and, past the budget, the strips that lay off screen longest first.
struct LayerStore {
    std::uint64_t id = nextStoreId();
    std::uint64_t frame = 0;  // counts the frames drawn
    std::size_t budget = 0;   // bytes
    std::vector<std::weak_ptr<const Node>> groups;

    void add(const std::weak_ptr<const Node>& group) {
        auto node = group.lock();
        for (const auto& g : groups) {
            if (g.lock() == node) return;
        }
        groups.push_back(group);
    }

    // The layers of this store still held by live groups, each once.
    template <class F>
    void forEachLayer(F&& f) {
        for (const auto& weak : groups) {
            auto node = weak.lock();
            if (!node) continue;
            auto* layer = dynamic_cast<CachedLayer*>(node->layerCache());
            if (layer && layer->store == id) f(*node, *layer);
        }
    }

    std::size_t bytes() {
        std::size_t total = 0;
        forEachLayer([&](const Node&, CachedLayer& layer) {
            for (const auto& [k, strip] : layer.strips)
                total += stripBytes(strip);
        });
        return total;
    }

    void prune() {
        std::erase_if(groups, [&](const std::weak_ptr<const Node>& weak) {
            auto node = weak.lock();
            if (!node) return true;
            auto* layer = dynamic_cast<CachedLayer*>(node->layerCache());
            if (!layer || layer->store != id) return true;
            if (!node->shown() || layer->visited + kForgetAfterFrames < frame) {
                node->setLayerCache(nullptr);
                return true;
            }
            return false;
        });
        struct Candidate {
            CachedLayer* layer;
            int strip;
            std::uint64_t used;
        };
        std::vector<Candidate> candidates;
        std::size_t total = 0;
        forEachLayer([&](const Node&, CachedLayer& layer) {
            for (const auto& [k, strip] : layer.strips) {
                total += stripBytes(strip);
                if (strip.used < frame) candidates.push_back({&layer, k, strip.used});
            }
        });
        if (total <= budget) return;
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.used < b.used; });
        for (const Candidate& c : candidates) {
            if (total <= budget) break;
            auto it = c.layer->strips.find(c.strip);
            total -= stripBytes(it->second);
            c.layer->strips.erase(it);
        }
    }
};

namespace {

Matrix fromCairo(const cairo_matrix_t& m) {
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}
cairo_matrix_t toCairo(const Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

Matrix currentMatrix(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return fromCairo(m);
}

bool meets(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool holds(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() &&
           outer.yMax() >= inner.yMax();
}

// Screen pixels a box of the current user space covers: for an upright box (no rotation, no flip) the whole
// pixels it lies on, so that cached pictures are copied pixel for pixel.
struct Placement {
    bool upright;
    int x, y, width, height;
};

Placement placementOf(const Matrix& ctm, const Rect& box) {
    if (ctm.axisAligned() && ctm.a > 0 && ctm.d > 0) {
        const WholePixels px = wholePixelsOf(ctm.apply(box));
        return {true, px.x, px.y, px.width, px.height};
    }
    double sx = std::hypot(ctm.a, ctm.b), sy = std::hypot(ctm.c, ctm.d);
    return {false, 0, 0, std::max(1, static_cast<int>(std::lround(box.width * sx))),
            std::max(1, static_cast<int>(std::lround(box.height * sy)))};
}

// Makes `raster` the source, laid over `box` as `placement` says.
void setRasterSource(cairo_t* cr, const Image& raster, const Rect& box, const Placement& p) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(raster.surface());
    cairo_matrix_t m;
    if (p.upright) {
        // User space -> screen pixels -> raster pixels.
        Matrix toRaster = Matrix::translation(-p.x, -p.y) * currentMatrix(cr);
        m = toCairo(toRaster);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    } else {
        Matrix toRaster =
            Matrix::scaling(p.width / box.width, p.height / box.height) * Matrix::translation(-box.x, -box.y);
        m = toCairo(toRaster);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    }
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// Fills the current path with the current source at an opacity, keeping the path.
void fillPreserve(cairo_t* cr, double alpha) {
    if (alpha >= 1) {
        cairo_fill_preserve(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, const Rect& r, double radius) {
    radius = std::clamp(radius, 0.0, std::min(r.width, r.height) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.xMax() - radius, r.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.xMax() - radius, r.yMax() - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.x + radius, r.yMax() - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Faded pictures that wait to be laid on a pass's target, over the background when that is still to be
// painted: laid on together, in one pass over their pixels, when anything else is to be drawn or the pass
// ends (a cross-fade lays two screen-sized pictures over the background each frame).
struct WaitingFades {
    std::optional<std::uint32_t> base;  // the background's pixel, over `baseArea`
    BlendArea baseArea;
    std::vector<std::pair<BlendArea, BlendPicture>> pictures;
    bool empty() const { return !base && pictures.empty(); }
};

// What a draw pass knows besides the cairo context: the screen rectangle still visible, for skipping
// objects that are off it, and an opaque object that covers all of it: everything drawn before that one
// is painted over, so only the groups that lead to it are entered until it is reached.
struct Pass {
    cairo_t* cr;
    Rect deviceClip;
    Rect surface{};  // the whole target, in its pixels
    const Node* cover = nullptr;
    std::vector<const Node*> coverPath{};
    // Where groups cached as layers keep their pictures; none: they are drawn afresh.
    LayerStore* layers = nullptr;
    // Drawing the screen itself (not a picture of a part of it): strips far off it can go.
    bool screen = false;
    // Counts the pixels painted, when set.
    std::uint64_t* painted = nullptr;
    WaitingFades waiting{};
    // Groups being composed (cairo_push_group) around what is drawn now: their pictures are not the target.
    int composing = 0;

    void count(const Rect& r) const {
        if (painted && !r.empty())
            *painted += static_cast<std::uint64_t>(std::ceil(r.width) * std::ceil(r.height));
    }
};

void drawNode(Pass& pass, const Node& node);

// Lays on what waits, in the order it came, before anything else is drawn on the target.
void settle(Pass& pass) {
    WaitingFades& w = pass.waiting;
    if (w.empty()) return;
    cairo_surface_t* target = cairo_get_target(pass.cr);
    const bool together = !w.pictures.empty() && (!w.base || w.baseArea == w.pictures.front().first) &&
                          std::all_of(w.pictures.begin(), w.pictures.end(),
                                      [&](const auto& p) { return p.first == w.pictures.front().first; });
    if (together) {
        std::vector<BlendPicture> pictures;
        for (const auto& p : w.pictures)
            pictures.push_back(p.second);
        blendPictures(target, w.pictures.front().first, w.base, pictures);
    } else {
        if (w.base) blendPictures(target, w.baseArea, w.base, {});
        for (const auto& [area, picture] : w.pictures)
            blendPictures(target, area, std::nullopt, std::span(&picture, 1));
    }
    w = {};
}

// Queues `image`, its top-left pixel at (x, y) of the target, to be faded on with the rest that waits; the
// user space is the target's pixels. False when it cannot be laid exactly that way (inside a composed
// group, a clip that is not one rectangle of whole pixels, a target that is not an ARGB32 picture or is
// offset).
bool queueFade(Pass& pass, const Image& image, std::span<const std::uint8_t> opaqueRows, int x, int y,
               double alpha) {
    cairo_surface_t* target = cairo_get_target(pass.cr);
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(target, &dx, &dy);
    if (pass.composing > 0 || cairo_get_group_target(pass.cr) != target || dx != 0 || dy != 0 ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
        return false;
    }
    cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(pass.cr);
    const bool one = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles <= 1;
    Rect clip{};
    if (one && clips->num_rectangles == 1) {
        const cairo_rectangle_t& c = clips->rectangles[0];
        clip = {c.x, c.y, c.width, c.height};
    }
    cairo_rectangle_list_destroy(clips);
    if (!one) return false;
    if (clip.x != std::floor(clip.x) || clip.y != std::floor(clip.y) ||
        clip.width != std::floor(clip.width) || clip.height != std::floor(clip.height)) {
        return false;
    }
    const Rect extent{static_cast<double>(x), static_cast<double>(y), static_cast<double>(image.width()),
                      static_cast<double>(image.height())};
    const Rect r = clip.intersected(extent).intersected(pass.surface);
    if (r.empty()) return true;  // nothing of it shows
    pass.waiting.pictures.push_back({{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                      static_cast<int>(r.height)},
                                     {&image, x, y, alpha, opaqueRows}});
    return true;
}

void shapePath(cairo_t* cr, const Shape& shape, const Rect& box) {
    switch (shape.kind()) {
        case NodeKind::Circle:
            cairo_arc(cr, box.centerX(), box.centerY(), static_cast<const Circle&>(shape).radius(), 0,
                      2 * M_PI);
            break;
        case NodeKind::RoundedRect:
            roundedRectPath(cr, box, static_cast<const RoundedRect&>(shape).cornerRadius());
            break;
        default:
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    }
}

void drawShape(Pass& pass, const Shape& shape, double alpha) {
    cairo_t* cr = pass.cr;
    Rect box = shape.localBounds();
    const Paint& paint = shape.fill();
    if (auto* c = std::get_if<Color>(&paint)) {
        if (c->a > 0) {
            shapePath(cr, shape, box);
            cairo_set_source_rgba(cr, c->r, c->g, c->b, c->a * alpha);
            cairo_fill(cr);
        }
    } else if (!std::holds_alternative<NoFill>(paint) && box.width > 0 && box.height > 0) {
        Placement p = placementOf(currentMatrix(cr), box);
        if (static_cast<double>(p.width) * p.height > kMaxRasterPixels) {
            if (cairo_pattern_t* pattern = fillPattern(paint, box)) {
                shapePath(cr, shape, box);
                cairo_set_source(cr, pattern);
                fillPreserve(cr, alpha);
                cairo_new_path(cr);
                cairo_pattern_destroy(pattern);
            }
            p.width = 0;  // nothing more to fill
        }
        RasterKey key;
        key.paint = paint;
        key.width = p.width, key.height = p.height, key.boxWidth = box.width, key.boxHeight = box.height;
        if (p.upright && shape.kind() == NodeKind::Circle) key.outline = RasterOutline::Ellipse;
        if (p.upright && shape.kind() == NodeKind::RoundedRect) {
            key.outline = RasterOutline::RoundedBox;
            key.cornerRadius = static_cast<const RoundedRect&>(shape).cornerRadius();
        }
        const Image* raster = p.width > 0 ? cachedRaster(shape, key) : nullptr;
        if (raster && p.upright) {
            // Cut to its outline and laid on whole screen pixels: a plain copy.
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, p.x, p.y, p.width, p.height);
            cairo_clip(cr);
            cairo_set_source_surface(cr, raster->surface(), p.x, p.y);
            // An opaque picture covers what is below as OVER would, and SOURCE copies it.
            if (raster->opaque() && alpha >= 1) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        } else if (raster) {
            shapePath(cr, shape, box);
            setRasterSource(cr, *raster, box, p);
            fillPreserve(cr, alpha);
            cairo_new_path(cr);
        }
    }
    const Stroke& stroke = shape.stroke();
    if (stroke.width > 0 && stroke.color.a > 0) {
        shapePath(cr, shape, box);
        cairo_set_source_rgba(cr, stroke.color.r, stroke.color.g, stroke.color.b, stroke.color.a * alpha);
        cairo_set_line_width(cr, stroke.width);
        cairo_stroke(cr);
    }
}

// Pictures and sheet frames: the picture scaled once to the pixels it covers, then copied.
void drawPicture(Pass& pass, const Node& node, const Image& source, FrameRect from, double alpha) {
    cairo_t* cr = pass.cr;
    Rect box = node.localBounds();
    if (box.width <= 0 || box.height <= 0) return;
    Placement p = placementOf(currentMatrix(cr), box);
    if (static_cast<double>(p.width) * p.height > kMaxRasterPixels) {
        cairo_surface_t* part =
            cairo_surface_create_for_rectangle(source.surface(), from.x, from.y, from.width, from.height);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, from.width / box.width, from.height / box.height);
        cairo_matrix_translate(&m, -box.x, -box.y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_set_source(cr, pattern);
        fillPreserve(cr, alpha);
        cairo_new_path(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(part);
        return;
    }
    RasterKey key;
    key.source = &source;
    key.frame = from;
    key.width = p.width, key.height = p.height;
    const Image* raster = cachedRaster(node, key);
    if (!raster) return;
    if (p.upright) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_set_source_surface(cr, raster->surface(), p.x, p.y);
        if (alpha >= 1) {
            if (raster->opaque()) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_fill(cr);
        } else {
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_restore(cr);
        return;
    }
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    setRasterSource(cr, *raster, box, p);
    fillPreserve(cr, alpha);
    cairo_new_path(cr);
}

// The glyphs of a text drawn as a mask, at the screen's scale (A8): masking each frame would draw them into a
// picture first every time.
struct TextMask : NodeCache {
    TextStyle style;
    unsigned generation = 0;
    double sx = 0, sy = 0;
    Rect ink;
    std::unique_ptr<Image> image;
};

const TextMask& textMask(const Text& text, const TextLayout& layout, double sx, double sy) {
    auto* cache = dynamic_cast<TextMask*>(text.cache());
    if (cache && cache->style == layout.style() && cache->generation == layout.generation() &&
        cache->sx == sx && cache->sy == sy) {
        return *cache;
    }
    auto fresh = std::make_unique<TextMask>();
    fresh->style = layout.style();
    fresh->generation = layout.generation();
    fresh->sx = sx, fresh->sy = sy;
    const Rect& ink = layout.inkBounds();
    fresh->ink = {ink.x - 1, ink.y - 1, ink.width + 2, ink.height + 2};
    int w = std::max(1, static_cast<int>(std::ceil(fresh->ink.width * sx)));
    int h = std::max(1, static_cast<int>(std::ceil(fresh->ink.height * sy)));
    fresh->image = std::make_unique<Image>(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    cairo_t* cr = cairo_create(fresh->image->surface());
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -fresh->ink.x, -fresh->ink.y);
    layout.draw(cr, Color{0}, false);
    cairo_destroy(cr);
    cairo_surface_flush(fresh->image->surface());
    const TextMask& made = *fresh;
    text.setCache(std::move(fresh));
    return made;
}

void drawText(Pass& pass, const Text& text, double alpha) {
    cairo_t* cr = pass.cr;
    const TextLayout& layout = text.layout();
    Rect box = text.localBounds();
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    Color color = text.color();
    Matrix ctm = currentMatrix(cr);
    bool masked = text.asMask() && layout.hasColorGlyphs();
    if (masked && ctm.axisAligned() && ctm.a > 0 && ctm.d > 0) {
        const TextMask& mask = textMask(text, layout, ctm.a, ctm.d);
        Point at = ctm.apply(Point{mask.ink.x, mask.ink.y});
        cairo_identity_matrix(cr);
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * alpha);
        cairo_mask_surface(cr, mask.image->surface(), nearestPixel(at.x), nearestPixel(at.y));
    } else if (alpha >= 1 || text.asMask() || !layout.hasColorGlyphs()) {
        layout.draw(cr, color.withAlpha(color.a * alpha), text.asMask());
    } else {
        // Colour glyphs ignore the source colour's opacity: fade the text as one picture.
        const Rect& ink = layout.inkBounds();
        cairo_rectangle(cr, ink.x - 1, ink.y - 1, ink.width + 2, ink.height + 2);
        cairo_clip(cr);
        cairo_push_group(cr);
        layout.draw(cr, color, false);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void drawLine(Pass& pass, const Line& line, double alpha) {
    const auto& points = line.points();
    if (points.size() < 2 || line.strokeWidth() <= 0) return;
    cairo_t* cr = pass.cr;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    const Color& c = line.color();
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
    cairo_set_line_width(cr, line.strokeWidth());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A faded group drawn once into a picture of its own and then only faded, while nothing under it changes
// (a scene during its cross-fade, a toast fading out).
struct GroupLayer : NodeCache {
    std::uint64_t subtree = 0;
    Matrix toLayer;
    int x = 0, y = 0, width = 0, height = 0;
    std::unique_ptr<Image> image;
    std::vector<std::uint8_t> opaqueRows;  // of the picture, found once: laid on faster where it is opaque
};

void findCover(const Node& node, const Matrix& parentToPixels, const Rect& clip, Pass& pass,
               std::vector<const Node*>& path);

// A picture of w by h pixels whose memory is left as it comes: for one whose every pixel is then painted.
std::unique_ptr<Image> unclearedImage(int w, int h) {
    static cairo_user_data_key_t pixelsKey;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(stride) * h));
    if (!data) return std::make_unique<Image>(w, h);
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &pixelsKey, data, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        std::free(data);
        return std::make_unique<Image>(w, h);
    }
    return std::make_unique<Image>(s);
}

// A picture of w by h pixels, with `paint` drawing into it through `toPicture` (from the caller's units to
// the picture's pixels); not cleared first when `painted` says every pixel will be painted opaquely.
template <typename Draw>
std::unique_ptr<Image> pictureOf(int w, int h, const Matrix& toPicture, Draw&& paint, bool painted = false) {
    auto image = painted ? unclearedImage(w, h) : std::make_unique<Image>(w, h);
    cairo_t* cr = cairo_create(image->surface());
    const cairo_matrix_t m = toCairo(toPicture);
    cairo_set_matrix(cr, &m);
    const Rect all{0, 0, static_cast<double>(w), static_cast<double>(h)};
    Pass inner{cr, all, all};
    paint(inner);
    settle(inner);
    cairo_destroy(cr);
    cairo_surface_flush(image->surface());
    return image;
}

// Draws the faded group through its layer, which covers the pixels [x0, x1) by [y0, y1). When the group
// changed since it was last drawn and only part of it is to be drawn again, false: it is then composed as it
// is drawn, and its layer waits for a frame in which it stays the same. When the whole of it is drawn again
// anyway (the first frame of a cross-fade), the layer is made at once, so the next frame only fades it.
bool drawGroupLayer(Pass& pass, const Group& group, int x0, int y0, int x1, int y1) {
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || static_cast<double>(w) * h > kMaxRasterPixels / 2) return false;
    cairo_t* cr = pass.cr;
    const Matrix toLayer = Matrix::translation(-x0, -y0) * currentMatrix(cr);
    auto* layer = dynamic_cast<GroupLayer*>(group.layerCache());
    if (!layer || layer->subtree != group.subtreeRevision()) {
        const Rect& clip = pass.deviceClip;
        const bool wholeDrawn = clip.x <= x0 && clip.y <= y0 && clip.xMax() >= x1 && clip.yMax() >= y1;
        auto seen = std::make_unique<GroupLayer>();
        seen->subtree = group.subtreeRevision();
        layer = seen.get();
        group.setLayerCache(std::move(seen));
        if (!wholeDrawn) return false;
    }
    if (!layer->image || !(layer->toLayer == toLayer) || layer->x != x0 || layer->y != y0 ||
        layer->width != w || layer->height != h) {
        layer->toLayer = toLayer;
        layer->x = x0, layer->y = y0, layer->width = w, layer->height = h;
        // As on the screen, what lies under an opaque object that covers the whole picture (a scene's
        // backdrop) is not drawn; the picture is then opaque. Cached layers in the group (a list) are copied
        // from the strips they keep: the picture lies on whole screen pixels.
        const Rect all{0, 0, static_cast<double>(w), static_cast<double>(h)};
        Pass probe{nullptr, all, all};
        probe.layers = pass.layers;
        std::vector<const Node*> path;
        for (const auto& child : group.children())
            findCover(*child, toLayer, all, probe, path);
        const bool covered = probe.cover != nullptr;
        layer->image = pictureOf(
            w, h, toLayer,
            [&](Pass& inner) {
                inner.layers = pass.layers;
                inner.cover = probe.cover;
                inner.coverPath = probe.coverPath;
                for (const auto& child : group.children())
                    drawNode(inner, *child);
            },
            covered);
        layer->opaqueRows =
            covered ? std::vector<std::uint8_t>(static_cast<std::size_t>(h), 1) : opaqueRows(*layer->image);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (!queueFade(pass, *layer->image, layer->opaqueRows, x0, y0, group.alpha())) {
        settle(pass);
        cairo_set_source_surface(cr, layer->image->surface(), x0, y0);
        cairo_paint_with_alpha(cr, group.alpha());
    }
    cairo_restore(cr);
    return true;
}

void drawGroup(Pass& pass, const Group& group) {
    cairo_t* cr = pass.cr;
    Rect savedClip = pass.deviceClip;
    if (group.clip()) {
        const Rect& c = *group.clip();
        cairo_rectangle(cr, c.x, c.y, c.width, c.height);
        cairo_clip(cr);
        pass.deviceClip = pass.deviceClip.intersected(currentMatrix(cr).apply(c));
    }
    bool composed = group.alpha() < 1;
    if (composed) {
        // The children are drawn into a picture no larger than the whole pixels they cover (with one more
        // around, so no edge is cut), which is then faded.
        Rect bounds = group.drawnBounds();
        Rect dev = bounds.width < 0 ? Rect{} : currentMatrix(cr).apply(bounds);
        if (bounds.width < 0 || dev.intersected(pass.deviceClip).empty()) {
            pass.deviceClip = savedClip;
            return;
        }
        const int x0 = static_cast<int>(std::max(std::floor(dev.x) - 1, pass.surface.x));
        const int y0 = static_cast<int>(std::max(std::floor(dev.y) - 1, pass.surface.y));
        const int x1 = static_cast<int>(std::min(std::ceil(dev.xMax()) + 1, pass.surface.xMax()));
        const int y1 = static_cast<int>(std::min(std::ceil(dev.yMax()) + 1, pass.surface.yMax()));
        if (drawGroupLayer(pass, group, x0, y0, x1, y1)) {
            pass.deviceClip = savedClip;
            return;
        }
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_set_matrix(cr, &user);
        cairo_clip(cr);
        settle(pass);
        cairo_push_group(cr);
        ++pass.composing;
    } else if (group.layerCache()) {
        group.setLayerCache(nullptr);  // shown at full strength again: the layer is not needed
    }
    for (const auto& child : group.children())
        drawNode(pass, *child);
    if (composed) {
        --pass.composing;
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, group.alpha());
    }
    pass.deviceClip = savedClip;
}

bool upright(const Matrix& m) {
    return m.axisAligned() && m.a > 0 && m.d > 0;
}

// A group cached as a layer sits on whole pixels while upright: its picture is then copied as it is.
Matrix snapped(const Matrix& m) {
    Matrix s = m;
    s.tx = nearestPixel(m.tx), s.ty = nearestPixel(m.ty);
    return s;
}

// The children of a group cached as a layer, drawn into a picture of the layer's pixels [lx, lx + w) by
// [ly, ly + h), the layer's scale being `scale`.
std::unique_ptr<Image> drawLayerPart(const Pass& pass, const Group& group, const Matrix& scale, int lx,
                                     int ly, int w, int h) {
    return pictureOf(w, h, Matrix::translation(-lx, -ly) * scale, [&pass, &group](Pass& inner) {
        inner.layers = pass.layers;
        inner.painted = pass.painted;
        if (group.clip()) {
            const Rect& c = *group.clip();
            cairo_rectangle(inner.cr, c.x, c.y, c.width, c.height);
            cairo_clip(inner.cr);
            inner.deviceClip = inner.surface.intersected(currentMatrix(inner.cr).apply(c));
        }
        for (const auto& child : group.children())
            drawNode(inner, *child);
    });
}

// Lays a picture whose top-left pixel goes at (x, y) of the target, within `clip` (target pixels).
void compositeLayerPart(const Pass& pass, const Image& image, int x, int y, const Rect& clip, double alpha) {
    cairo_t* cr = pass.cr;
    const Rect r = Rect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(image.width()),
                        static_cast<double>(image.height())}
                       .intersected(clip);
    if (r.empty()) return;
    pass.count(r);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_set_source_surface(cr, image.surface(), x, y);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

// Where the picture of a group cached as a layer lies for a placement `ctm` (upright, on whole pixels).
struct LayerPlace {
    Matrix scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the picture's pixels, from the group's origin
    int ox = 0, oy = 0;                  // the group's origin on the target
    Rect onScreen;                       // the picture on the target
    bool empty = false;                  // nothing under the group
};

LayerPlace layerPlace(const Group& group, const Matrix& ctm) {
    LayerPlace p;
    const Rect bounds = group.drawnBounds();
    if (bounds.width < 0) {
        p.empty = true;
        return p;
    }
    p.scale = Matrix::scaling(ctm.a, ctm.d);
    const Rect scaled = p.scale.apply(bounds);
    p.x0 = static_cast<int>(std::floor(scaled.x)) - 1, p.y0 = static_cast<int>(std::floor(scaled.y)) - 1;
    p.x1 = static_cast<int>(std::ceil(scaled.xMax())) + 1;
    p.y1 = static_cast<int>(std::ceil(scaled.yMax())) + 1;
    p.ox = static_cast<int>(ctm.tx), p.oy = static_cast<int>(ctm.ty);
    p.onScreen = {static_cast<double>(p.ox + p.x0), static_cast<double>(p.oy + p.y0),
                  static_cast<double>(p.x1 - p.x0), static_cast<double>(p.y1 - p.y0)};
    return p;
}

std::vector<ChildState> childStates(const Group& group) {
    std::vector<ChildState> states;
    states.reserve(group.numChildren());
    for (const auto& c : group.children()) {
        const Rect drawn = c->drawnBounds();
        const Matrix m = c->localTransform();
        states.push_back({c.get(), c->subtreeRevision(), m, c->alpha(), c->visible(),
                          drawn.width < 0 ? Rect::nothing() : m.apply(drawn)});
    }
    return states;
}

// Lets go of the strips of `layer` that the children which changed since `before` meet, where they were
// and where they are (with two pixels more for antialiased edges); all of them when children came, went or
// changed order.
void dropChangedStrips(CachedLayer& layer, const std::vector<ChildState>& before,
                       const std::vector<ChildState>& now) {
    bool sameChildren = before.size() == now.size();
    for (std::size_t i = 0; sameChildren && i < now.size(); ++i)
        sameChildren = before[i].node == now[i].node;
    if (!sameChildren) {
        layer.strips.clear();
        return;
    }
    constexpr int kMargin = 2;
    auto drop = [&](const Rect& r) {
        if (r.width < 0 || r.height < 0) return;
        const int top = static_cast<int>(std::floor(r.y * layer.sy)) - kMargin - layer.y0;
        const int bottom = static_cast<int>(std::ceil(r.yMax() * layer.sy)) + kMargin - layer.y0;
        const int first = std::max(0, top) / kStripHeight, last = std::max(0, bottom - 1) / kStripHeight;
        for (auto it = layer.strips.lower_bound(first); it != layer.strips.end() && it->first <= last;)
            it = layer.strips.erase(it);
    };
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (before[i] == now[i]) continue;
        drop(before[i].bounds);
        drop(now[i].bounds);
    }
}

// The group's layer in the store, made current: a fresh one when it had none; when something under the
// group changed, the strips it touched let go; every strip let go when the group's clip or the fonts
// changed, or the picture moved within the group or changed scale.
CachedLayer& currentLayer(LayerStore& store, const Group& group, const Matrix& ctm, const LayerPlace& p) {
    auto* layer = dynamic_cast<CachedLayer*>(group.layerCache());
    if (layer && layer->store == store.id && layer->subtree == group.subtreeRevision() &&
        layer->fonts == fontsGeneration() && layer->sx == ctm.a && layer->sy == ctm.d && layer->x0 == p.x0 &&
        layer->y0 == p.y0 && layer->x1 == p.x1 && layer->y1 == p.y1) {
        layer->visited = store.frame;
        return *layer;
    }
    CachedLayer key;
    key.store = store.id;
    key.subtree = group.subtreeRevision();
    key.own = group.revision();
    key.fonts = fontsGeneration();
    key.sx = ctm.a, key.sy = ctm.d;
    key.x0 = p.x0, key.y0 = p.y0, key.x1 = p.x1, key.y1 = p.y1;
    key.children = childStates(group);
    if (!layer || layer->store != store.id) {
        auto fresh = std::make_unique<CachedLayer>(std::move(key));
        layer = fresh.get();
        group.setLayerCache(std::move(fresh));
        store.add(group.weak_from_this());
    } else if (layer->samePicture(key)) {
        dropChangedStrips(*layer, layer->children, key.children);
        layer->subtree = key.subtree;
        layer->children = std::move(key.children);
    } else {
        key.strips.clear();
        *layer = std::move(key);
    }
    layer->visited = store.frame;
    return *layer;
}

// For each pixel row of a picture, the longest run of wholly opaque pixels in it, [begin, end).
std::vector<std::pair<int, int>> opaqueRuns(const Image& image) {
    cairo_surface_t* s = image.surface();
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = image.width(), h = image.height();
    std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(std::max(0, h)), {0, 0});
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        int begin = 0;
        auto& best = runs[static_cast<std::size_t>(y)];
        for (int x = 0; x <= w; ++x) {
            if (x < w && (row[x] >> 24) == 0xff) continue;
            if (x - begin > best.second - best.first) best = {begin, x};
            begin = x + 1;
        }
    }
    return runs;
}

// Strip k of the layer, drawn first when it is missing.
const LayerStrip& readyStrip(const Pass& pass, const Group& group, CachedLayer& layer, const LayerPlace& p,
                             int k) {
    LayerStrip& strip = layer.strips[k];
    if (!strip.image) {
        const int ly = p.y0 + k * kStripHeight;
        strip.image =
            drawLayerPart(pass, group, p.scale, p.x0, ly, p.x1 - p.x0, std::min(kStripHeight, p.y1 - ly));
        strip.opaque = opaqueRuns(*strip.image);
    }
    return strip;
}

// The rows of `target` (whole target pixels) that the group's layer, laid on as it is now, paints opaquely
// across the whole width of `target`, as runs [first, end) of target rows; the strips they need are drawn
// first.
std::vector<std::pair<int, int>> layerCoveredRows(const Pass& pass, const Group& group, const Matrix& ctm,
                                                  const Rect& target) {
    std::vector<std::pair<int, int>> rows;
    if (!pass.layers || group.weak_from_this().expired() || target.empty()) return rows;
    const LayerPlace p = layerPlace(group, ctm);
    if (p.empty || p.x1 - p.x0 > kMaxLayerWidth) return rows;
    if (p.onScreen.x > target.x || p.onScreen.xMax() < target.xMax()) return rows;
    CachedLayer& layer = currentLayer(*pass.layers, group, ctm, p);
    const int tx0 = static_cast<int>(target.x) - p.ox - p.x0;
    const int tx1 = static_cast<int>(target.xMax()) - p.ox - p.x0;
    const int y0 = std::max(static_cast<int>(target.y), static_cast<int>(p.onScreen.y));
    const int y1 = std::min(static_cast<int>(target.yMax()), static_cast<int>(p.onScreen.yMax()));
    for (int y = y0; y < y1; ++y) {
        const int ly = y - p.oy - p.y0;
        const LayerStrip& strip = readyStrip(pass, group, layer, p, ly / kStripHeight);
        const auto& run = strip.opaque[static_cast<std::size_t>(ly % kStripHeight)];
        if (run.first > tx0 || run.second < tx1) continue;
        if (!rows.empty() && rows.back().second == y) {
            rows.back().second = y + 1;
        } else {
            rows.push_back({y, y + 1});
        }
    }
    return rows;
}

// Whether the group's layer paints every pixel of `target` opaquely.
bool layerCovers(const Pass& pass, const Group& group, const Matrix& ctm, const Rect& target) {
    const auto rows = layerCoveredRows(pass, group, ctm, target);
    return rows.size() == 1 && rows[0].first == static_cast<int>(target.y) &&
           rows[0].second == static_cast<int>(target.yMax());
}

// Draws a group cached as a layer, which `ctm` places upright on whole pixels: the strips of its picture
// that meet the clip, each drawn first when it is missing or stale; with no store (or for a group not held
// by a shared_ptr), the part in the clip drawn afresh, the same pixels. False when the group is too wide for
// a layer (it is then drawn as any group).
bool drawLayer(Pass& pass, const Group& group, const Matrix& ctm) {
    const LayerPlace p = layerPlace(group, ctm);
    if (p.empty) return true;  // nothing under it
    if (p.x1 - p.x0 > kMaxLayerWidth) return false;
    const Rect& dc = pass.deviceClip;
    const Rect clip =
        Rect::fromEdges(std::floor(dc.x), std::floor(dc.y), std::ceil(dc.xMax()), std::ceil(dc.yMax()))
            .intersected(p.onScreen);
    const double alpha = group.alpha();
    if (!pass.layers || group.weak_from_this().expired()) {
        if (clip.empty()) return true;
        const int cx = static_cast<int>(clip.x), cy = static_cast<int>(clip.y);
        auto part = drawLayerPart(pass, group, p.scale, cx - p.ox, cy - p.oy, static_cast<int>(clip.width),
                                  static_cast<int>(clip.height));
        settle(pass);
        compositeLayerPart(pass, *part, cx, cy, clip, alpha);
        return true;
    }
    LayerStore& store = *pass.layers;
    CachedLayer& layer = currentLayer(store, group, ctm, p);
    if (!clip.empty()) {
        const int first = (static_cast<int>(clip.y) - p.oy - p.y0) / kStripHeight;
        const int last = (static_cast<int>(clip.yMax()) - 1 - p.oy - p.y0) / kStripHeight;
        for (int k = first; k <= last; ++k) {
            const LayerStrip& strip = readyStrip(pass, group, layer, p, k);
            settle(pass);
            compositeLayerPart(pass, *strip.image, p.ox + p.x0, p.oy + p.y0 + k * kStripHeight, clip, alpha);
        }
    }
    if (pass.screen) {
        const Rect& screen = pass.surface;
        const double margin = screen.height * kStripMargin;
        const Rect near{screen.x, screen.y - margin, screen.width, screen.height + 2 * margin};
        for (auto it = layer.strips.begin(); it != layer.strips.end();) {
            const LayerStrip& strip = it->second;
            const Rect at{static_cast<double>(p.ox + p.x0),
                          static_cast<double>(p.oy + p.y0 + it->first * kStripHeight),
                          static_cast<double>(p.x1 - p.x0),
                          static_cast<double>(strip.image ? strip.image->height() : 0)};
            if (meets(at, screen)) {
                it->second.used = store.frame;
            } else if (!meets(at, near)) {
                it = layer.strips.erase(it);
                continue;
            }
            ++it;
        }
    }
    return true;
}

// What an object of any kind but a group draws, with the current transform.
void drawLeaf(Pass& pass, const Node& node, double alpha) {
    switch (node.kind()) {
        case NodeKind::Group:
            break;
        case NodeKind::Rect:
        case NodeKind::RoundedRect:
        case NodeKind::Circle:
            drawShape(pass, static_cast<const Shape&>(node), alpha);
            break;
        case NodeKind::Line:
            drawLine(pass, static_cast<const Line&>(node), alpha);
            break;
        case NodeKind::Picture: {
            const auto& picture = static_cast<const Picture&>(node);
            if (const auto& image = picture.image()) {
                drawPicture(pass, node, *image, {0, 0, image->width(), image->height()}, alpha);
            }
            break;
        }
        case NodeKind::SheetFrame: {
            const auto& frame = static_cast<const SheetFrame&>(node);
            const auto& sheet = frame.sheet();
            int index = frame.frame() - 1;
            if (sheet && index >= 0 && index < static_cast<int>(sheet->frames.size()) && sheet->picture()) {
                drawPicture(pass, node, *sheet->picture(), sheet->frames[static_cast<std::size_t>(index)],
                            alpha);
            }
            break;
        }
        case NodeKind::Text:
            drawText(pass, static_cast<const Text&>(node), alpha);
            break;
    }
}

// Whether an object is drawn by filling or stroking a path (curved, slanted or stroked outlines). cairo
// cuts such a path to the clip before it rasterises it, which moves its antialiased edges by a little; drawn
// alone into a picture that holds all of it, the object looks the same whatever part of the screen is drawn.
bool drawnAsPath(const Node& node, const Matrix& ctm) {
    const bool upright = ctm.axisAligned() && ctm.a > 0 && ctm.d > 0;
    switch (node.kind()) {
        case NodeKind::Line:
            return true;
        case NodeKind::Rect:
        case NodeKind::RoundedRect:
        case NodeKind::Circle: {
            const auto& shape = static_cast<const Shape&>(node);
            if (shape.stroke().width > 0 || !upright) return true;
            return node.kind() != NodeKind::Rect && std::holds_alternative<Color>(shape.fill());
        }
        case NodeKind::Picture:
        case NodeKind::SheetFrame:
            return !upright;
        default:
            return false;
    }
}

// An object drawn alone, at the fraction of a pixel where it lies, kept until it changes or moves by other
// than whole pixels.
struct Layer : NodeCache {
    std::uint64_t revision = 0;
    Matrix toLayer;  // the object's coordinates to the layer's pixels
    int width = 0, height = 0;
    std::unique_ptr<Image> image;
};

// Draws the object through its layer; false when it is too large for one (it is then drawn as it is).
bool drawThroughLayer(Pass& pass, const Node& node, double alpha) {
    cairo_t* cr = pass.cr;
    const Matrix ctm = currentMatrix(cr);
    const Rect dev = ctm.apply(node.drawnBounds());
    const int x0 = static_cast<int>(std::floor(dev.x)) - 1, y0 = static_cast<int>(std::floor(dev.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(dev.xMax())) + 1;
    const int y1 = static_cast<int>(std::ceil(dev.yMax())) + 1;
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || static_cast<double>(w) * h > kMaxRasterPixels / 4) return false;
    const Matrix toLayer = Matrix::translation(-x0, -y0) * ctm;
    auto* layer = dynamic_cast<Layer*>(node.layerCache());
    if (!layer || layer->revision != node.revision() || !(layer->toLayer == toLayer) || layer->width != w ||
        layer->height != h) {
        auto fresh = std::make_unique<Layer>();
        fresh->revision = node.revision();
        fresh->toLayer = toLayer;
        fresh->width = w, fresh->height = h;
        fresh->image = pictureOf(w, h, toLayer, [&node](Pass& inner) { drawLeaf(inner, node, 1); });
        layer = fresh.get();
        node.setLayerCache(std::move(fresh));
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer->image->surface(), x0, y0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

void drawNode(Pass& pass, const Node& node) {
    if (!node.visible() || node.alpha() <= 0) return;
    if (pass.cover) {
        if (&node == pass.cover) {
            pass.cover = nullptr;
        } else if (std::find(pass.coverPath.begin(), pass.coverPath.end(), &node) == pass.coverPath.end()) {
            return;
        }
    }
    cairo_t* cr = pass.cr;
    cairo_save(cr);
    Matrix local = node.localTransform();
    cairo_matrix_t m = toCairo(local);
    cairo_transform(cr, &m);
    if (node.kind() == NodeKind::Group) {
        const auto& group = static_cast<const Group&>(node);
        bool drawn = false;
        if (group.cachedAsLayer() && upright(currentMatrix(cr))) {
            const Matrix placed = snapped(currentMatrix(cr));
            const cairo_matrix_t pm = toCairo(placed);
            cairo_set_matrix(cr, &pm);
            drawn = drawLayer(pass, group, placed);
        }
        if (!drawn) drawGroup(pass, group);
    } else if (const Rect dev = currentMatrix(cr).apply(node.drawnBounds()); meets(dev, pass.deviceClip)) {
        settle(pass);
        pass.count(dev.intersected(pass.deviceClip));
        const double alpha = node.alpha();
        if (!drawnAsPath(node, currentMatrix(cr)) || !drawThroughLayer(pass, node, alpha))
            drawLeaf(pass, node, alpha);
    }
    cairo_restore(cr);
}

bool opaquePaint(const Paint& paint) {
    if (auto* c = std::get_if<Color>(&paint)) return c->a >= 1;
    if (auto* g = std::get_if<LinearGradient>(&paint)) return g->from.a >= 1 && g->to.a >= 1;
    if (auto* g = std::get_if<RadialGradient>(&paint)) return g->inner.a >= 1 && g->outer.a >= 1;
    return false;
}

// The whole screen pixels an object paints with opaque colour, for an upright rectangle with an opaque fill
// or an opaque picture; nothing for anything else.
Rect opaqueInterior(const Node& node, const Matrix& toPixels) {
    if (!toPixels.axisAligned() || toPixels.a <= 0 || toPixels.d <= 0) return {};
    bool opaque = false;
    switch (node.kind()) {
        case NodeKind::Rect:
            opaque = opaquePaint(static_cast<const RectShape&>(node).fill());
            break;
        case NodeKind::Picture: {
            const auto& image = static_cast<const Picture&>(node).image();
            opaque = image && image->opaque();
            break;
        }
        case NodeKind::SheetFrame: {
            const auto& f = static_cast<const SheetFrame&>(node);
            opaque = f.sheet() && f.sheet()->image && f.sheet()->image->opaque() && f.frame() >= 1 &&
                     f.frame() <= static_cast<int>(f.sheet()->frames.size());
            break;
        }
        default:
            break;
    }
    Rect box = node.localBounds();
    if (!opaque || box.width <= 0 || box.height <= 0) return {};
    // Edge pixels are only partly covered (antialiasing): only those wholly inside count.
    Rect dev = toPixels.apply(box);
    return Rect::fromEdges(std::ceil(dev.x - 1e-6), std::ceil(dev.y - 1e-6), std::floor(dev.xMax() + 1e-6),
                           std::floor(dev.yMax() + 1e-6));
}

// The last object in drawing order that paints all of `target` (screen pixels) opaquely, and the groups that
// lead to it, into `pass`. Inside a faded group nothing counts: the group is composed before it is drawn.
void findCover(const Node& node, const Matrix& parentToPixels, const Rect& clip, Pass& pass,
               std::vector<const Node*>& path) {
    if (!node.visible() || node.alpha() < 1) return;
    Matrix toPixels = parentToPixels * node.localTransform();
    const bool layered = node.kind() == NodeKind::Group && static_cast<const Group&>(node).cachedAsLayer() &&
                         upright(toPixels);
    if (layered) toPixels = snapped(toPixels);
    if (node.kind() != NodeKind::Group) {
        Rect interior = opaqueInterior(node, toPixels).intersected(clip);
        if (holds(interior, pass.deviceClip)) {
            pass.cover = &node;
            pass.coverPath = path;
        }
        return;
    }
    const auto& group = static_cast<const Group&>(node);
    Rect inside = clip;
    if (group.clip()) {
        if (!toPixels.axisAligned()) return;
        inside = inside.intersected(toPixels.apply(*group.clip()));
    }
    if (!holds(inside, pass.deviceClip)) return;
    path.push_back(&node);
    const Node* before = pass.cover;
    for (const auto& child : group.children())
        findCover(*child, toPixels, inside, pass, path);
    path.pop_back();
    // A layer is laid on as one picture, opaque wherever the cover in it is, or wherever its strips are
    // opaque: the layer is the cover.
    if (layered && (pass.cover != before || layerCovers(pass, group, toPixels, pass.deviceClip))) {
        pass.cover = &node;
        pass.coverPath = path;
    }
}

// Whether `a` is drawn before `b`, neither lying inside the other.
bool drawnBefore(const Node& a, const Node& b) {
    std::vector<const Node*> up;
    for (const Node* n = &a; n; n = n->parent())
        up.push_back(n);
    for (const Node* n = &b; n->parent(); n = n->parent()) {
        auto it = std::find(up.begin(), up.end(), n->parent());
        if (it == up.end()) continue;
        if (it == up.begin()) return false;
        const Group& common = *n->parent();
        return common.indexOf(*(it - 1)) < common.indexOf(n);
    }
    return false;
}

// Where no object drawn after it covers all of a rectangle, a layer may still cover whole rows of it (a
// list of opaque rows, but for the rows of pixels where two rows meet): the last such layer in drawing
// order, the groups that lead to it and the rows it covers across the rectangle's width.
struct LayerRows {
    const Node* layer = nullptr;
    std::vector<const Node*> path;
    std::vector<std::pair<int, int>> rows;
};

void findLayerRows(const Node& node, const Matrix& parentToPixels, const Rect& clip, const Pass& pass,
                   std::vector<const Node*>& path, LayerRows& found) {
    if (!node.visible() || node.alpha() < 1 || node.kind() != NodeKind::Group) return;
    const auto& group = static_cast<const Group&>(node);
    Matrix toPixels = parentToPixels * node.localTransform();
    const bool layered = group.cachedAsLayer() && upright(toPixels);
    if (layered) toPixels = snapped(toPixels);
    Rect inside = clip;
    if (group.clip()) {
        if (!toPixels.axisAligned()) return;
        inside = inside.intersected(toPixels.apply(*group.clip()));
    }
    // Only the pixels wholly inside the clips are painted by the layer alone.
    const Rect whole = Rect::fromEdges(std::ceil(inside.x - 1e-6), std::ceil(inside.y - 1e-6),
                                       std::floor(inside.xMax() + 1e-6), std::floor(inside.yMax() + 1e-6));
    const Rect& dc = pass.deviceClip;
    if (whole.x > dc.x || whole.xMax() < dc.xMax()) return;
    const Rect target =
        Rect::fromEdges(dc.x, std::max(dc.y, whole.y), dc.xMax(), std::min(dc.yMax(), whole.yMax()));
    if (target.empty()) return;
    if (layered) {
        // A layer under the rectangle's cover is not drawn there at all.
        if (pass.cover && !drawnBefore(*pass.cover, node)) return;
        auto rows = layerCoveredRows(pass, group, toPixels, target);
        if (!rows.empty()) found = {&node, path, std::move(rows)};
        return;
    }
    path.push_back(&node);
    for (const auto& child : group.children())
        findLayerRows(*child, toPixels, whole, pass, path, found);
    path.pop_back();
}

Rect surfaceRect(cairo_t* cr) {
    cairo_surface_t* s = cairo_get_target(cr);
    return {0, 0, static_cast<double>(cairo_image_surface_get_width(s)),
            static_cast<double>(cairo_image_surface_get_height(s))};
}

}  // namespace

namespace {
std::size_t layerBudgetFor(const ContentArea& area) {
    return static_cast<std::size_t>(area.pixelWidth) * static_cast<std::size_t>(area.pixelHeight) * 4 * 3;
}
}  // namespace

Renderer::Renderer(const ContentArea& area) : area_(area), layers_(std::make_unique<LayerStore>()) {
    frame_ = std::make_unique<Image>(area.pixelWidth, area.pixelHeight);
    layers_->budget = layerBudgetFor(area);
}

std::size_t Renderer::layerBytes() const {
    return layers_->bytes();
}

std::size_t Renderer::layerBudget() const {
    return layers_->budget;
}

Renderer::~Renderer() = default;

void Renderer::setArea(const ContentArea& area) {
    if (area.pixelWidth != area_.pixelWidth || area.pixelHeight != area_.pixelHeight) {
        frame_ = std::make_unique<Image>(area.pixelWidth, area.pixelHeight);
    }
    area_ = area;
    areaChanged_ = true;
    layers_->budget = layerBudgetFor(area);
}

void Renderer::draw(cairo_t* cr, const Node& node) {
    Pass pass{cr, surfaceRect(cr), surfaceRect(cr)};
    if (keepLayers_) pass.layers = layers_.get();
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    pass.deviceClip = pass.deviceClip.intersected(currentMatrix(cr).apply(Rect::fromEdges(x0, y0, x1, y1)));
    drawNode(pass, node);
    settle(pass);
}

std::vector<PixelRect> Renderer::damagedRects(const std::vector<Damage::Area>& areas) const {
    // Two pixels more on every side: antialiased edges and glyphs that reach a little past their box; but
    // not past the clips the object lies in (every pixel those touch), where nothing of it shows.
    constexpr int kMargin = 2;
    const Matrix toPixels = area_.contentToPixels();
    std::vector<PixelRect> rects;
    for (const Damage::Area& a : areas) {
        const Rect& r = a.rect;
        if (r.width <= 0 || r.height <= 0) continue;
        Rect dev = toPixels.apply(r);
        int x0 = std::max(0, static_cast<int>(std::floor(dev.x)) - kMargin);
        int y0 = std::max(0, static_cast<int>(std::floor(dev.y)) - kMargin);
        int x1 = std::min(area_.pixelWidth, static_cast<int>(std::ceil(dev.xMax())) + kMargin);
        int y1 = std::min(area_.pixelHeight, static_cast<int>(std::ceil(dev.yMax())) + kMargin);
        if (a.limit) {
            const Rect l = toPixels.apply(*a.limit);
            x0 = std::max(x0, static_cast<int>(std::floor(l.x)));
            y0 = std::max(y0, static_cast<int>(std::floor(l.y)));
            x1 = std::min(x1, static_cast<int>(std::ceil(l.xMax())));
            y1 = std::min(y1, static_cast<int>(std::ceil(l.yMax())));
        }
        if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    // Rectangles that overlap, or whose box is hardly larger than they are together, are drawn as one; past
    // a handful, all of them are.
    auto area = [](const PixelRect& r) { return static_cast<long long>(r.width) * r.height; };
    auto unite = [](const PixelRect& a, const PixelRect& b) {
        int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    };
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                PixelRect u = unite(rects[i], rects[j]);
                if (area(u) * 4 <= (area(rects[i]) + area(rects[j])) * 5) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    constexpr std::size_t kMaxRects = 6;
    if (rects.size() > kMaxRects) {
        PixelRect all = rects[0];
        for (const PixelRect& r : rects)
            all = unite(all, r);
        rects.assign(1, all);
    }
    return rects;
}

void Renderer::drawRects(const Group& stage, const std::vector<PixelRect>& rects) {
    const Matrix toPixels = area_.contentToPixels();
    const cairo_matrix_t m = toCairo(toPixels);
    cairo_t* cr = cairo_create(frame_->surface());
    ++layers_->frame;
    std::uint64_t painted = 0;
    const std::uint32_t backgroundPixel = storedPixel(background.r, background.g, background.b, background.a);
    const Rect screen{0, 0, static_cast<double>(area_.pixelWidth), static_cast<double>(area_.pixelHeight)};
    auto passFor = [&](const PixelRect& r) {
        Pass pass{cr,
                  Rect{static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.width),
                       static_cast<double>(r.height)},
                  screen};
        if (keepLayers_) pass.layers = layers_.get();
        pass.screen = true;
        pass.painted = &painted;
        return pass;
    };
    // Draws one rectangle over what `pass` says covers it, or over the background when nothing does.
    auto drawPart = [&](const PixelRect& r, Pass& pass) {
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        if (!pass.cover) {
            // Painted with what comes first, so that pictures faded over it go on in the same pass.
            pass.count(pass.deviceClip);
            pass.waiting.base = backgroundPixel;
            pass.waiting.baseArea = {r.x, r.y, r.width, r.height};
        }
        cairo_set_matrix(cr, &m);
        drawNode(pass, stage);
        settle(pass);
        cairo_restore(cr);
    };
    auto drawWithCover = [&](const PixelRect& r) {
        Pass pass = passFor(r);
        std::vector<const Node*> path;
        findCover(stage, toPixels, screen, pass, path);
        drawPart(r, pass);
    };
    for (const PixelRect& r : rects) {
        Pass pass = passFor(r);
        std::vector<const Node*> path;
        findCover(stage, toPixels, screen, pass, path);
        LayerRows found;
        findLayerRows(stage, toPixels, screen, pass, path, found);
        if (!found.layer || (pass.cover && !drawnBefore(*pass.cover, *found.layer))) {
            drawPart(r, pass);
            continue;
        }
        // The rows the layer covers are drawn over it alone, the rows between as any rectangle.
        int y = r.y;
        for (const auto& [first, end] : found.rows) {
            if (first > y) drawWithCover({r.x, y, r.width, first - y});
            const PixelRect part{r.x, first, r.width, end - first};
            Pass over = passFor(part);
            over.cover = found.layer;
            over.coverPath = found.path;
            drawPart(part, over);
            y = end;
        }
        if (y < r.y + r.height) drawWithCover({r.x, y, r.width, r.y + r.height - y});
    }
    cairo_destroy(cr);
    cairo_surface_flush(frame_->surface());
    layers_->prune();
    pixelsPainted_ = painted;
}

bool Renderer::render(const Group& stage, bool force) {
    pixelsPainted_ = 0;
    Damage* damage = stage.damage();
    bool whole =
        force || areaChanged_ || fontsDrawn_ != fontsGeneration() || !(backgroundDrawn_ == background);
    std::vector<PixelRect> rects;
    if (damage) {
        Damage::Taken taken = damage->take(stage);
        whole = whole || taken.whole;
        if (!whole) rects = damagedRects(taken.areas);
        if (!whole && rects.empty()) return false;
    } else {
        if (!whole && drawnRevision_ == displayRevision()) return false;
        whole = true;
    }
    if (whole) rects.assign(1, PixelRect{0, 0, area_.pixelWidth, area_.pixelHeight});
    drawRects(stage, rects);
    drawnRects_ = std::move(rects);
    drawnRevision_ = displayRevision();
    fontsDrawn_ = fontsGeneration();
    backgroundDrawn_ = background;
    areaChanged_ = false;
    ++framesDrawn_;
    return true;
}

void Renderer::redrawAll(const Group& stage) {
    drawRects(stage, {PixelRect{0, 0, area_.pixelWidth, area_.pixelHeight}});
}

namespace {

// The whole screen pixels under a content rectangle, cut to the screen; empty when none.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

PixelBox pixelBox(const ContentArea& area, const Rect& content) {
    Point p0 = area.toPixels({content.x, content.y}), p1 = area.toPixels({content.xMax(), content.yMax()});
    int x0 = std::max(0, static_cast<int>(std::floor(p0.x + 1e-6)));
    int y0 = std::max(0, static_cast<int>(std::floor(p0.y + 1e-6)));
    int x1 = std::min(area.pixelWidth, static_cast<int>(std::ceil(p1.x - 1e-6)));
    int y1 = std::min(area.pixelHeight, static_cast<int>(std::ceil(p1.y - 1e-6)));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::shared_ptr<Image> Renderer::capture(Rect contentRect) const {
    PixelBox b = pixelBox(area_, contentRect);
    if (b.width == 0) return nullptr;
    auto image = std::make_shared<Image>(b.width, b.height);
    cairo_t* cr = cairo_create(image->surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, frame_->surface(), -b.x, -b.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    image->setOpaque(background.a >= 1);
    return image;
}

std::shared_ptr<Image> Renderer::renderNode(const Node& node) {
    PixelBox b = pixelBox(area_, node.contentBounds());
    if (b.width == 0) return nullptr;
    auto image = std::make_shared<Image>(b.width, b.height);
    cairo_t* cr = cairo_create(image->surface());
    Matrix m = Matrix::translation(-b.x, -b.y) * area_.contentToPixels();
    if (node.parent()) m = m * node.parent()->contentTransform();
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
    draw(cr, node);
    cairo_destroy(cr);
    cairo_surface_flush(image->surface());
    return image;
}

bool Renderer::saveNode(const Node& node, const std::string& path) {
    auto image = renderNode(node);
    if (!image) {
        std::fprintf(stderr, "renderer: nothing of the object lies on screen; %s not written\n",
                     path.c_str());
        return false;
    }
    return saveImage(*image, path);
}

bool Renderer::saveScreen(const std::string& path) const {
    return saveImage(*frame_, path);
}

bool Renderer::saveStage(const Group& stage, const std::string& path) {
    Image image(area_.pixelWidth, area_.pixelHeight);
    cairo_t* cr = cairo_create(image.surface());
    cairo_matrix_t m = toCairo(area_.contentToPixels());
    cairo_set_matrix(cr, &m);
    draw(cr, stage);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    return savePng(image, path);
}

}  // namespace engine
