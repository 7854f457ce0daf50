#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/display/Group.h"
#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/render/Raster.h"
#include "engine/text/TextLayout.h"

namespace engine {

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

// Screen pixels a box of the current user space covers: for an upright box (no rotation, no flip) the whole
// pixels it lies on, so that cached pictures are copied pixel for pixel.
struct Placement {
    bool upright;
    int x, y, width, height;
};

Placement placementOf(const Matrix& ctm, const Rect& box) {
    if (ctm.axisAligned() && ctm.a > 0 && ctm.d > 0) {
        Rect dev = ctm.apply(box);
        int x0 = static_cast<int>(std::lround(dev.x)), y0 = static_cast<int>(std::lround(dev.y));
        int x1 = static_cast<int>(std::lround(dev.xMax())), y1 = static_cast<int>(std::lround(dev.yMax()));
        return {true, x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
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

// What a draw pass knows besides the cairo context: the screen rectangle still visible, for skipping
// objects that are off it.
struct Pass {
    cairo_t* cr;
    Rect deviceClip;
};

void drawNode(Pass& pass, const Node& node);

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
        cairo_mask_surface(cr, mask.image->surface(), std::round(at.x), std::round(at.y));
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
        // The children are drawn into a picture no larger than what they cover, which is then faded.
        Rect bounds = group.drawnBounds();
        if (bounds.width < 0 || currentMatrix(cr).apply(bounds).intersected(pass.deviceClip).empty()) {
            pass.deviceClip = savedClip;
            return;
        }
        cairo_rectangle(cr, bounds.x, bounds.y, bounds.width, bounds.height);
        cairo_clip(cr);
        cairo_push_group(cr);
    }
    for (const auto& child : group.children())
        drawNode(pass, *child);
    if (composed) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, group.alpha());
    }
    pass.deviceClip = savedClip;
}

void drawNode(Pass& pass, const Node& node) {
    if (!node.visible() || node.alpha() <= 0) return;
    cairo_t* cr = pass.cr;
    cairo_save(cr);
    Matrix local = node.localTransform();
    cairo_matrix_t m = toCairo(local);
    cairo_transform(cr, &m);
    if (node.kind() != NodeKind::Group) {
        if (!meets(currentMatrix(cr).apply(node.drawnBounds()), pass.deviceClip)) {
            cairo_restore(cr);
            return;
        }
    }
    double alpha = node.alpha();
    switch (node.kind()) {
        case NodeKind::Group:
            drawGroup(pass, static_cast<const Group&>(node));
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
            if (sheet && sheet->image && index >= 0 && index < static_cast<int>(sheet->frames.size())) {
                drawPicture(pass, node, *sheet->image, sheet->frames[static_cast<std::size_t>(index)], alpha);
            }
            break;
        }
        case NodeKind::Text:
            drawText(pass, static_cast<const Text&>(node), alpha);
            break;
    }
    cairo_restore(cr);
}

bool opaquePaint(const Paint& paint) {
    if (auto* c = std::get_if<Color>(&paint)) return c->a >= 1;
    if (auto* g = std::get_if<LinearGradient>(&paint)) return g->from.a >= 1 && g->to.a >= 1;
    if (auto* g = std::get_if<RadialGradient>(&paint)) return g->inner.a >= 1 && g->outer.a >= 1;
    return false;
}

// Whether the first thing drawn is an opaque upright rectangle over the whole screen, so clearing the screen
// first would be wasted.
bool coversScreen(const Group& stage, const Matrix& toPixels, int width, int height) {
    const Node* node = &stage;
    while (node->kind() == NodeKind::Group) {
        const auto& g = static_cast<const Group&>(*node);
        if (g.alpha() < 1 || g.clip()) return false;
        const Node* first = nullptr;
        for (const auto& c : g.children()) {
            if (c->visible() && c->alpha() > 0) {
                first = c.get();
                break;
            }
        }
        if (!first) return false;
        node = first;
    }
    if (node->kind() != NodeKind::Rect || node->alpha() < 1) return false;
    const auto& rect = static_cast<const RectShape&>(*node);
    if (!opaquePaint(rect.fill())) return false;
    Matrix m = toPixels * rect.contentTransform();
    if (!m.axisAligned()) return false;
    Rect dev = m.apply(rect.localBounds());
    return dev.x <= 0 && dev.y <= 0 && dev.xMax() >= width && dev.yMax() >= height;
}

Rect surfaceRect(cairo_t* cr) {
    cairo_surface_t* s = cairo_get_target(cr);
    return {0, 0, static_cast<double>(cairo_image_surface_get_width(s)),
            static_cast<double>(cairo_image_surface_get_height(s))};
}

}  // namespace

Renderer::Renderer(const ContentArea& area) : area_(area) {
    frame_ = std::make_unique<Image>(area.pixelWidth, area.pixelHeight);
}

Renderer::~Renderer() = default;

void Renderer::setArea(const ContentArea& area) {
    if (area.pixelWidth != area_.pixelWidth || area.pixelHeight != area_.pixelHeight) {
        frame_ = std::make_unique<Image>(area.pixelWidth, area.pixelHeight);
    }
    area_ = area;
    areaChanged_ = true;
}

void Renderer::draw(cairo_t* cr, const Node& node) {
    Pass pass{cr, surfaceRect(cr)};
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    pass.deviceClip = pass.deviceClip.intersected(currentMatrix(cr).apply(Rect::fromEdges(x0, y0, x1, y1)));
    drawNode(pass, node);
}

bool Renderer::render(const Group& stage, bool force) {
    if (!force && !areaChanged_ && drawnRevision_ == displayRevision()) return false;
    cairo_t* cr = cairo_create(frame_->surface());
    if (!coversScreen(stage, area_.contentToPixels(), area_.pixelWidth, area_.pixelHeight)) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_matrix_t m = toCairo(area_.contentToPixels());
    cairo_set_matrix(cr, &m);
    draw(cr, stage);
    cairo_destroy(cr);
    cairo_surface_flush(frame_->surface());
    drawnRevision_ = displayRevision();
    areaChanged_ = false;
    ++framesDrawn_;
    return true;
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
