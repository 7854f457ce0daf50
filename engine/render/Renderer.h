#pragma once
// Draws a display tree with cairo (and PangoCairo for text) into an image surface of the screen's pixel size.
// Gradient fills, scaled pictures and text layouts are cached on their objects and rebuilt only when their
// inputs change. render() draws only where something changed since the last frame (the tree's damage, when
// its root keeps one), clipped to those rectangles, skipping objects that lie outside them or under an
// opaque object that covers them.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/ContentArea.h"
#include "engine/display/Group.h"
#include "engine/image/Image.h"
#include "engine/render/TestCard.h"

namespace engine {

struct LayerStore;

// A rectangle of screen pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

class Renderer {
  public:
    explicit Renderer(const ContentArea& area);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const ContentArea& area() const { return area_; }
    // Changes the screen (rotation, resize); the next render draws.
    void setArea(const ContentArea& area);

    // What lies behind the stage on screen.
    Color background{0, 0, 0, 1};

    // Whether groups cached as layers keep their pictures from frame to frame (the default). Off, each
    // frame draws the part of them it needs afresh: the same pixels, at the cost of a redraw.
    void setKeepLayers(bool keep) { keepLayers_ = keep; }
    // Bytes the kept layer pictures take now; the most they may take (three screens) when older ones can
    // go.
    std::size_t layerBytes() const;
    std::size_t layerBudget() const;

    // Draws what changed on `stage` since the last frame, or all of it when forced (or when its root keeps
    // no damage and anything changed). Returns whether it drew.
    bool render(const Group& stage, bool force = false);
    // The screen rectangles the last render drew (what a host has to show again).
    const std::vector<PixelRect>& drawnRects() const { return drawnRects_; }
    // Draws the whole stage into the frame, leaving its damage alone (to compare with what render() drew).
    void redrawAll(const Group& stage);
    // The last frame, screen pixels (ARGB32, premultiplied).
    const Image& frame() const { return *frame_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Pixels the last render painted: the background and each object's box within the rectangles drawn
    // (boxes that overlap count each time), and the copied parts of cached layers.
    std::uint64_t pixelsPainted() const { return pixelsPainted_; }

    // A rectangle of the screen (content coordinates) from the last frame, at screen pixels.
    std::shared_ptr<Image> capture(Rect contentRect) const;
    // One object alone (a group with its children), at screen pixels, cropped to its content bounds and to
    // the screen (only what lies on screen), on a transparent background.
    std::shared_ptr<Image> renderNode(const Node& node);
    // renderNode written as PNG or JPEG by the file's extension.
    bool saveNode(const Node& node, const std::string& path);
    // The last frame as PNG or JPEG (files are written atomically).
    bool saveScreen(const std::string& path) const;
    // The whole stage on a transparent background, as PNG.
    bool saveStage(const Group& stage, const std::string& path);

    // Draws `node` (with its own transform, opacity and children) into any cairo context whose user space is
    // the coordinates of the node's parent (content coordinates for the stage).
    void draw(cairo_t* cr, const Node& node);

  private:
    void drawRects(const Group& stage, const std::vector<PixelRect>& rects);
    std::vector<PixelRect> damagedRects(const std::vector<Damage::Area>& areas) const;

    ContentArea area_;
    std::unique_ptr<Image> frame_;
    std::uint64_t drawnRevision_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t pixelsPainted_ = 0;
    bool areaChanged_ = true;
    unsigned fontsDrawn_ = 0;
    Color backgroundDrawn_{0, 0, 0, 0};
    std::vector<PixelRect> drawnRects_;
    bool keepLayers_ = true;
    std::unique_ptr<LayerStore> layers_;
};

}  // namespace engine
