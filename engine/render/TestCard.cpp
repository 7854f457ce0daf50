/*
 * Builds one tall card of sample objects inside a group and, for a given device, renders it once
 * into an image file. buildTestCard lays the card out from top to bottom: a running y starts under
 * the safe area's top, and each section places its objects at y and then moves it on by the height
 * they take. Horizontal sizes come from the visible width, so the card adapts to the screen.
 * renderTestCard puts the card on a new stage, forces a full draw and saves that frame, in that
 * order, because saving writes the last frame drawn.
 */
#include "engine/render/TestCard.h"

#include <cstdint>
#include <cstdio>
#include <set>

#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontRegistry.h"

namespace engine {

namespace {

// A two-tone 32-pixel tile for the repeated picture fill.
ImagePtr checkerTile() {
    // The light tone covers the whole tile first, then two 16-pixel squares go on the top left and
    // bottom right quarters, so copies laid side by side continue the checker pattern.
    auto tile = std::make_shared<Image>(32, 32);
    cairo_t* cr = cairo_create(tile->surface());
    cairo_set_source_rgba(cr, 0.95, 0.95, 0.95, 1);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0.13, 0.59, 0.95, 1);
    cairo_rectangle(cr, 0, 0, 16, 16);
    cairo_rectangle(cr, 16, 16, 16, 16);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Holds because the first paint covers every pixel at alpha 1; a see-through tone would make
    // this flag wrong.
    tile->setOpaque(true);
    return tile;
}

std::shared_ptr<Text> label(Group* g, const std::string& text, double x, double y, double size,
                            const std::string& font = "Roboto-Regular.ttf", Color color = Color{1}) {
    // The 0 is the wrap width, so a label stays on one line.
    return newText(g, {text, x, y, 0, font, size, TextAlign::Left, color});
}

// A text with a shadow copy 2.5 below, drawn as a mask so colour glyphs give a dark shadow too.
void shadowedText(Group* g, const TextOptions& o, Color shadow) {
    // The shadow is added before the text, so after a call the text is the group's last child and
    // the shadow the one before it. Callers rely on this order to set the anchor or rotation of
    // both.
    TextOptions s = o;
    s.y += 2.5;
    s.color = shadow;
    newText(g, s)->setAsMask(true);
    newText(g, o);
}

}  // namespace

// Sizes and positions are in content units. The visible area may start away from 0, so every
// absolute position begins from ox or oy. Rectangles are placed by their centre.
GroupPtr buildTestCard(const ContentArea& area) {
    auto card = newGroup();
    Group* g = card.get();
    const double ox = area.screenOriginX, oy = area.screenOriginY;
    const double w = area.visibleWidth, h = area.visibleHeight;
    const double cx = ox + w / 2;
    const double pad = 16;

    auto back = newRect(g, cx, oy + h / 2, w, h);
    back->setFill(RadialGradient{{0.8, 0, 0.2}, {0.149, 0.0078, 0.0313}, {0.5, 0.35}, 0.25, 0.75, 1});

    // Status bar and safe area.
    auto status = newRect(g, cx, oy + area.statusBarHeight / 2, w, area.statusBarHeight);
    status->setFillColor(Color{0, 0, 0, 0.6});
    const Insets& s = area.safeArea;
    // The centre is that of the area left between the insets: with w 640, left 40 and right 0, the
    // width is 600 and the centre lies at 340. Taking 2 off each size moves the edges in by 1,
    // leaving room for the stroke.
    auto safe = newRect(g, ox + s.left + (w - s.left - s.right) / 2, oy + s.top + (h - s.top - s.bottom) / 2,
                        w - s.left - s.right - 2, h - s.top - s.bottom - 2);
    safe->setFill(NoFill{});
    safe->setStroke({2, Color{1, 0.85, 0, 0.9}});

    // With oy 0 and a safe top of 40, the title starts at 52, the three info lines at 100, 122 and
    // 144, and the shapes at 178.
    double y = oy + s.top + 12;
    auto title =
        TextOptions{"Engine test card", ox + pad, y, 0, "Roboto-Medium.ttf", 34, TextAlign::Left, {1}};
    shadowedText(g, title, Color{0, 0, 0, 0.65});
    // Both copies need the same anchor, or the shadow would no longer sit 2.5 straight below the
    // text.
    g->child(g->numChildren() - 1)->setAnchor(0, 0);
    g->child(g->numChildren() - 2)->setAnchor(0, 0);
    y += 48;

    char info[256];
    // snprintf cuts the text to the buffer's size, and each label is made before the buffer is
    // filled again.
    std::snprintf(info, sizeof info, "%d x %d px · scale %.4f · visible %.1f x %.1f", area.pixelWidth,
                  area.pixelHeight, area.scale, area.visibleWidth, area.visibleHeight);
    label(g, info, ox + pad, y, 15)->setAnchor(0, 0);
    y += 22;
    std::snprintf(info, sizeof info, "screen origin %.1f, %.1f", area.screenOriginX, area.screenOriginY);
    label(g, info, ox + pad, y, 15)->setAnchor(0, 0);
    y += 22;
    std::snprintf(info, sizeof info, "status bar %.1f · safe top %.1f bottom %.1f left %.1f right %.1f",
                  area.statusBarHeight, s.top, s.bottom, s.left, s.right);
    label(g, info, ox + pad, y, 15)->setAnchor(0, 0);
    y += 34;

    // Shapes: a stroked rectangle, a gradient rounded rectangle, a radial circle, a line.
    double cell = (w - 2 * pad) / 4;
    // Four equal cells share the width inside the padding: 640 wide gives 608 / 4 = 152 a cell,
    // with squares 114 wide centred at half cells.
    double rowY = y + cell / 2;
    auto rect = newRect(g, ox + pad + cell * 0.5, rowY, cell * 0.75, cell * 0.75);
    rect->setFillColor(Color{0.2, 0.7, 0.4});
    rect->setStroke({4, Color{1}});
    auto rounded = newRoundedRect(g, ox + pad + cell * 1.5, rowY, cell * 0.75, cell * 0.75, 16);
    rounded->setFill(LinearGradient{{1, 0.92, 0.23}, {0.96, 0.26, 0.21}});
    auto circle = newCircle(g, ox + pad + cell * 2.5, rowY, cell * 0.38);
    circle->setFill(RadialGradient{{1, 1, 1}, {0, 0.57, 0.92}, {0.35, 0.35}, 0.05, 0.6, 1});
    auto line =
        newLine(g, ox + pad + cell * 3.1, rowY + cell * 0.3, ox + pad + cell * 3.3, rowY - cell * 0.3);
    // These points are offsets from the line's first point, so the line zigzags between two
    // heights 0.6 of a cell apart and ends at 3.9 cells, inside the fourth.
    line->append({cell * 0.4, 0});
    line->append({cell * 0.6, -cell * 0.6});
    line->append({cell * 0.8, 0});
    line->setStrokeWidth(5);
    line->setColor(Color{1, 0.8, 0.2});
    y += cell + 12;

    // Gradient swatches, from light hues into dark ones.
    const Color swatches[7][2] = {{{1, 0.6, 0}, {0.15, 0, 0}},         {{0.9, 0, 0.2}, {0.15, 0, 0.05}},
                                  {{0.1, 0.8, 0.5}, {0, 0.1, 0.2}},    {{0.1, 0.6, 1}, {0, 0.1, 0.2}},
                                  {{1, 0.25, 0.5}, {0.15, 0.05, 0.1}}, {{0.7, 0, 0.9}, {0.1, 0.05, 0.1}},
                                  {{0.6, 0.6, 0.6}, {0.15, 0.2, 0.2}}};
    double step = (w - 2 * pad) / 7;
    // Each circle sits in the middle of its seventh of the width: at 640 a step is about 86.9, so
    // the first centre is 43.4 past the padding.
    for (int i = 0; i < 7; ++i) {
        auto swatch = newCircle(g, ox + pad + step * (i + 0.5), y + 27, 26.5);
        swatch->setFill(LinearGradient{swatches[i][0], swatches[i][1]});
        swatch->setStroke({1.5, Color{1, 0.8}});
    }
    y += 70;

    // Group opacity (two overlapping squares fade as one picture) with rotation and scale about the anchor,
    // beside a repeated picture fill.
    auto faded = newGroup(g);
    faded->setPosition(ox + pad + cell, y + cell * 0.8);
    // Children are placed around the group's own origin. The squares overlap by 0.4 by 0.5 of a
    // cell; with the alpha set on the group rather than on them, that overlap shows no blend of
    // the two colours.
    auto a = newRect(faded.get(), -cell * 0.2, -cell * 0.15, cell * 0.8, cell * 0.8);
    a->setFillColor(Color{1, 1, 1});
    auto b = newRect(faded.get(), cell * 0.2, cell * 0.15, cell * 0.8, cell * 0.8);
    b->setFillColor(Color{0.1, 0.1, 0.9});
    faded->setAlpha(0.5);
    faded->setRotation(15);
    faded->setScale(1.1, 0.9);
    auto tiles = newRect(g, ox + w - pad - cell, y + cell * 0.8, cell * 1.6, cell * 1.4);
    PictureFill fill;
    fill.image = checkerTile();
    fill.repeat = true;
    // Content units, not picture pixels: the 32-pixel tile is scaled unless 24 units happen to
    // take 32 screen pixels.
    fill.tileWidth = fill.tileHeight = 24;
    fill.offsetX = 0.5;
    tiles->setFill(fill);
    tiles->setStroke({2, Color{0}});
    tiles->setRotation(-6);
    y += cell * 1.6 + 16;

    // Wrapped text in its three alignments, fonts by logical name, emoji (colour glyphs and a masked shadow).
    double wrap = 0.85 * w;
    TextOptions wrapped{
        "Centred text wrapped inside 85% of the screen's width, long enough to take three lines. "
        "Accents and marks: ¡Ánimo! ¿Año, niño, pingüino? Ça, über, ø.",
        cx,
        y,
        wrap,
        "Roboto-Regular.ttf",
        24,
        TextAlign::Center,
        {1}};
    auto centered = newText(g, wrapped);
    // With the anchor at the top, y plus the measured height is the text's lower edge, so the next
    // text clears it however many lines the wrapping gives.
    centered->setAnchorY(0);
    y += centered->height() + 6;
    auto right = newText(
        g, {"Italic, aligned right", cx, y, wrap, "Roboto-Italic.ttf", 18, TextAlign::Right, {1, 0.8}});
    right->setAnchorY(0);
    y += right->height() + 10;
    auto left = newText(
        g,
        {"Aligned left inside the same width.", cx, y, wrap, "Roboto-Medium.ttf", 18, TextAlign::Left, {1}});
    left->setAnchorY(0);
    y += left->height() + 14;
    TextOptions emoji{
        "⭐ ❤️ 😀 🌈 Emoji ⭐", cx, y, 0, "Roboto-Regular.ttf", 36, TextAlign::Left, {1}};
    shadowedText(g, emoji, Color{0, 0, 0, 0.8});
    g->child(g->numChildren() - 1)->setAnchorY(0);
    g->child(g->numChildren() - 2)->setAnchorY(0);
    y += 60;

    // A sample of each other face the resources hold, as far as one line goes, and a turned title.
    double fx = ox + pad;
    std::set<std::string> drawn;
    for (const std::string& name : fonts().names()) {
        std::string file = fonts().fileOf(name);
        // Several names can lead to one file; the set lets only the first of them through. Roboto
        // files are skipped since the texts above already show them.
        if (file.find("Roboto") != std::string::npos || !drawn.insert(file).second) continue;
        auto t = newText(g, {"Ág", fx, y + 20, 0, name, 26, TextAlign::Left, {1}});
        t->setAnchorX(0);
        // The width is known only once the text exists, so a sample that crosses the right padding
        // is taken out again. The row ends there, even if a narrower face would still fit.
        if (fx + t->width() > ox + w - pad) {
            g->remove(t.get());
            break;
        }
        fx += t->width() + 18;
    }
    // fx has not moved when no sample stayed, and then the row takes no height.
    if (fx > ox + pad) y += 50;
    TextOptions turned{"Turned 10°", cx, y + 36, 0, "Roboto-Medium.ttf", 44, TextAlign::Left, {1}};
    shadowedText(g, turned, Color{0, 0, 0, 0.5});
    // Each copy turns about its own position, so the shadow stays straight below instead of
    // swinging round with the text.
    g->child(g->numChildren() - 1)->setRotation(10);
    g->child(g->numChildren() - 2)->setRotation(10);
    y += 84;

    // List rows with a gradient fill and an indented label.
    for (const char* row : {"First row", "Second row", "Third row"}) {
        // The test is on the row's middle, so the last row may reach up to 40 units past the safe
        // bottom. On a short screen there may be no rows at all.
        if (y + 40 > oy + h - s.bottom) break;
        auto r = newRect(g, cx, y + 40, w, 80);
        r->setFill(LinearGradient{{0.8, 0, 0.2}, {0.149, 0.0078, 0.0313}});
        auto t = newText(g, {row, ox + 114, y + 40, 0, "Roboto-Regular.ttf", 28, TextAlign::Left, {1}});
        t->setAnchorX(0);
        y += 80;
    }
    return card;
}

// The card is built from the stage's area, the same one the renderer gets, so layout and frame
// agree. A failed write is the only case reported as false.
bool renderTestCard(const DeviceProfile& device, const std::string& pngPath) {
    auto stage = Stage::create(device);
    stage->scenes().insert(buildTestCard(stage->area()));
    Renderer renderer(stage->area());
    renderer.render(*stage, true);
    if (!renderer.saveScreen(pngPath)) {
        std::fprintf(stderr, "test card: cannot write %s\n", pngPath.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
