/*
 * Tests when the renderer draws, which rasters it keeps and shares, and how content units map to
 * screen pixels. The fixture tests put nodes under a shared root, then either call render and
 * inspect the frame and each node's RasterCache, or read a pixel with at(), which needs no render
 * call before it. A node's cache is filled by drawing, so a test has to render before it looks
 * there. The remaining tests work from screen sizes and the device table, building their own stage
 * or writing a picture file per profile.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DrawFixture.h"
#include "engine/render/Raster.h"

namespace engine::testing {

using Rendering = DrawTest;

// The return value of render tells whether a frame was drawn. An unchanged tree gives false, a
// changed property gives true exactly once, and passing true as the second argument draws even
// though nothing has changed.
TEST_F(Rendering, DrawsOnlyWhenSomethingChanged) {
    auto r = newRect(root.get(), 100, 100, 50, 50);
    EXPECT_TRUE(renderer->render(*root));
    EXPECT_FALSE(renderer->render(*root));
    r->setAlpha(0.5);
    EXPECT_TRUE(renderer->render(*root));
    EXPECT_FALSE(renderer->render(*root));
    EXPECT_TRUE(renderer->render(*root, true));
}

TEST_F(Rendering, GradientRasterIsKeptUntilItsInputsChange) {
    auto r = newRect(root.get(), 384, 512, 768, 1024);
    r->setFill(RadialGradient{Color{1}, Color{0}});
    renderer->render(*root);
    auto* cache = dynamic_cast<RasterCache*>(r->cache());
    ASSERT_TRUE(cache);
    // Only the raster's address is noted, so the test does not become another owner. Comparing
    // addresses shows whether the same raster was reused, which equal pixels could not show.
    const Image* first = cache->image.get();
    r->setY(500);  // moves, same size on screen
    renderer->render(*root);
    EXPECT_EQ(dynamic_cast<RasterCache*>(r->cache())->image.get(), first);
    // Changing a colour must drop the old raster. Midway between 1 and 0.5 is 0.75, and 0.75 * 255
    // is 191; the old fill, running from 1 to 0, would give about 128 at the same place.
    r->setFill(RadialGradient{Color{1}, Color{0.5}});
    // Half a square from the centre is halfway between the radii: a quarter of the way from white down to
    // grey.
    EXPECT_TRUE(near(at(0, 512), {191, 191, 191, 255}));
}

TEST_F(Rendering, AFillKeptAheadIsTheOneItsFirstFrameCopies) {
    // A whole screen on two phones (one at a fractional scale, with its origin off the content's corner) and
    // a box at fractional units, which must round to the pixels the drawing rounds to.
    struct Case {
        int w, h;
        bool wholeScreen;
        Rect box;
    };
    // The last case is fractional in pixels as well: the scale is 2532 / 1024, about 2.473, so a
    // width of 472.6 units comes to about 1168.6 pixels. If keeping and drawing rounded that
    // differently, the raster made ahead would not match the one the frame looks for.
    for (const Case& c : std::vector<Case>{{768, 1024, true, {}},
                                           {1080, 2340, true, {}},
                                           {1170, 2532, false, {147.7, 300.35, 472.6, 472.6}}}) {
        const ContentArea area = ContentArea::forScreen(c.w, c.h);
        const Rect box = c.wholeScreen ? area.visibleBounds() : c.box;
        const RadialGradient fill{Color{0.2, 0.4, 0.9}, Color{0.05, 0.1, 0.2}, {0, 1}, 0.25, 0.75, 1};
        // Nothing else holds it until it is drawn.
        const std::weak_ptr<const Image> kept = keepFillRaster(fill, box, area.contentToPixels());
        // The returned owner is gone once the statement above ends, so a weak pointer that is
        // still alive means the raster is being held elsewhere until its first use.
        ASSERT_FALSE(kept.expired()) << c.w;
        Renderer screen(area);
        auto r = newRect(root.get(), box.centerX(), box.centerY(), box.width, box.height);
        r->setFill(fill);
        screen.render(*root);
        auto* cache = dynamic_cast<RasterCache*>(r->cache());
        ASSERT_TRUE(cache) << c.w;
        // Identity is compared, not looks: a raster made afresh with the same pixels would fail
        // here.
        EXPECT_EQ(cache->image, kept.lock()) << c.w;
        // The root outlives the loop, so the rectangle is taken out before the next screen size
        // draws the same tree.
        r->removeSelf();
    }
    // A flat colour needs no raster, so there is nothing to keep and the result is empty.
    EXPECT_FALSE(keepFillRaster(Color{1}, {0, 0, 10, 10}, Matrix{}));
}

// The second rectangle spans x -525 to -475, wholly left of the screen. It has a gradient because
// drawing one fills the node's cache, so a null cache after at() has drawn the tree shows that the
// node was skipped.
TEST_F(Rendering, ObjectsOffScreenAreSkippedAndInvisibleOnesNotDrawn) {
    auto hidden = newRect(root.get(), 100, 100, 50, 50);
    hidden->setVisible(false);
    auto off = newRect(root.get(), -500, 100, 50, 50);
    off->setFill(LinearGradient{Color{1}, Color{0}});
    EXPECT_TRUE(near(at(100, 100), {0, 0, 0, 255}));
    EXPECT_EQ(off->cache(), nullptr);
}

// The scale is the larger of width / 768 and height / 1024, so the screen is covered and the other
// axis is cropped equally on both sides. For 1080 by 2340 these are 1.406 and 2.285: the visible
// width is 1080 / 2.285 = 472.6 and the left origin (768 - 472.6) / 2 = 147.7.
TEST(ContentScaling, ZoomEvenFillsTheScreen) {
    struct Case {
        int w, h;
        double scale, visibleWidth, visibleHeight, originX, originY;
    };
    for (const auto& c : std::vector<Case>{
             {1080, 2340, 2340 / 1024.0, 472.6154, 1024, 147.6923, 0},
             {1536, 2048, 2, 768, 1024, 0, 0},
             {1080, 1920, 1.875, 576, 1024, 96, 0},
             {1200, 1200, 1200 / 768.0, 768, 768, 0, 128},  // wider than the content: it overflows vertically
         }) {
        ContentArea a = ContentArea::forScreen(c.w, c.h, 0, {});
        EXPECT_NEAR(a.scale, c.scale, 1e-4) << c.w;
        EXPECT_NEAR(a.visibleWidth, c.visibleWidth, 1e-3) << c.w;
        EXPECT_NEAR(a.visibleHeight, c.visibleHeight, 1e-3) << c.w;
        EXPECT_NEAR(a.screenOriginX, c.originX, 1e-3) << c.w;
        EXPECT_NEAR(a.screenOriginY, c.originY, 1e-3) << c.w;
        // The far corner of the visible area must land on the far corner of the screen, which ties
        // the origin, the visible size and the scale together.
        Point corner = a.toPixels({a.screenOriginX + a.visibleWidth, a.screenOriginY + a.visibleHeight});
        EXPECT_NEAR(corner.x, c.w, 1e-6);
        EXPECT_NEAR(corner.y, c.h, 1e-6);
    }
}

TEST(ContentScaling, TheVisibleAreaFillsTheRenderedScreenOnTwoProfiles) {
    for (const char* name : {"android", "android-tablet"}) {
        const DeviceProfile* d = findDevice(name);
        ASSERT_TRUE(d);
        auto stage = Stage::create(*d);
        auto r = newRect(&stage->scenes(), stage->originX() + stage->visibleWidth() / 2,
                         stage->originY() + stage->visibleHeight() / 2, stage->visibleWidth() - 2,
                         stage->visibleHeight() - 2);  // one unit short of each edge
        r->setFillColor(Color{1});
        Renderer renderer(stage->area());
        renderer.render(*stage);
        const Image& f = renderer.frame();
        // Two units in from the screen edge is one unit inside the rectangle. At a scale of 2 the
        // rectangle starts at pixel 2 and the probe is at pixel 4, while pixel 0 stays background.
        int inset = static_cast<int>(stage->scale() * 2);
        EXPECT_EQ(f.width(), d->pixelWidth);
        EXPECT_TRUE(near(unpack(f.pixel(inset, inset)), {255, 255, 255, 255})) << name;
        EXPECT_TRUE(near(unpack(f.pixel(f.width() - inset, f.height() - inset)), {255, 255, 255, 255}))
            << name;
        EXPECT_TRUE(near(unpack(f.pixel(0, 0)), {0, 0, 0, 255})) << name;
    }
}

TEST(DeviceProfiles, TheTableHoldsThePhonesTheAppIsTriedOn) {
    const DeviceProfile& d = defaultDevice();
    EXPECT_EQ(d.platform, "android");
    EXPECT_EQ(d.pixelWidth, 1080);
    EXPECT_EQ(d.pixelHeight, 2340);
    EXPECT_EQ(d.apiLevel, 34);
    EXPECT_NEAR(ContentArea::forDevice(d).visibleWidth, 472.6, 0.05);
    // True when at least one profile satisfies the test, so adding profiles to the table does not
    // break these checks.
    auto has = [](auto pred) {
        for (const auto& p : deviceProfiles()) {
            if (pred(p)) return true;
        }
        return false;
    };
    EXPECT_TRUE(has([](const DeviceProfile& p) { return p.platform == "android" && p.apiLevel == 18; }));
    EXPECT_TRUE(has([](const DeviceProfile& p) {
        return p.pixelWidth == 1080 && p.pixelHeight == 1920 && p.apiLevel == 30;
    }));
    EXPECT_TRUE(has([](const DeviceProfile& p) {
        // rfind with position 0 matches only at the start, so this accepts any version beginning
        // with 17.
        return p.platform == "ios" && p.pixelWidth == 1170 && p.systemVersion.rfind("17", 0) == 0 &&
               p.safeAreaPx.top > p.statusBarHeightPx - 1 && p.safeAreaPx.bottom > 0;
    }));
    EXPECT_TRUE(has([](const DeviceProfile& p) { return p.platform == "ios" && p.systemVersion == "10.2"; }));
    EXPECT_TRUE(has([](const DeviceProfile& p) { return ContentArea::forDevice(p).visibleWidth == 768; }));
    EXPECT_TRUE(has([](const DeviceProfile& p) { return p.store == "amazon"; }));
    for (const auto& p : deviceProfiles()) {
        // Addresses are compared, so the lookup must point into the table itself. Two profiles
        // with one name would fail too, as the lookup could return only one of them.
        EXPECT_EQ(findDevice(p.name), &p);
        EXPECT_EQ(p.appVersion, AppIdentity{}.version);
        EXPECT_FALSE(p.packageName.empty());
    }
    EXPECT_EQ(findDevice("nokia"), nullptr);
}

TEST(TestCard, WritesAPngOfTheScreenOnEveryProfile) {
    auto dir = std::filesystem::temp_directory_path();
    for (const auto& d : deviceProfiles()) {
        // The profile name goes into the file name, and the file is removed at the end of each
        // pass. A failed ASSERT leaves the test before that and the picture stays on disk.
        std::string path = (dir / ("card-" + d.name + ".png")).string();
        ASSERT_TRUE(renderTestCard(d, path)) << d.name;
        auto image = loadImage(path);
        ASSERT_TRUE(image) << d.name;
        EXPECT_EQ(image->width(), d.pixelWidth);
        EXPECT_EQ(image->height(), d.pixelHeight);
        std::filesystem::remove(path);
    }
}

TEST_F(Rendering, RowsOfTheSameLookShareOneRaster) {
    std::vector<std::shared_ptr<RectShape>> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(newRect(root.get(), 384, 40 + 80 * i, 768, 80));
        rows.back()->setFill(LinearGradient{Color{0.8, 0, 0.2}, Color{0.149, 0.0078, 0.0313}});
    }
    renderer->render(*root);
    // Dereferences the cast without a check, so it may be used only on nodes that a render has
    // already given a raster.
    auto rasterOf = [](const Node& n) { return dynamic_cast<RasterCache*>(n.cache())->image.get(); };
    for (const auto& r : rows)
        EXPECT_EQ(rasterOf(*r), rasterOf(*rows[0]));
    rows[2]->setFill(LinearGradient{Color{1, 0.39, 0}, Color{0.149, 0.0078, 0.0313}});  // the tapped row
    renderer->render(*root);
    EXPECT_NE(rasterOf(*rows[2]), rasterOf(*rows[0]));
    // Row 2 starts at y 160, so this reads its second pixel row, close to the gradient's first
    // colour: 0.39 * 255 is about 99, within the tolerance of 4.
    EXPECT_TRUE(near(at(384, 2 * 80 + 1), {255, 100, 0, 255}, 4));
    EXPECT_TRUE(near(at(384, 1), {204, 0, 51, 255}, 4));
}

// Two screens cross-fading as scenes do, each with an opaque backdrop over the whole screen and something
// under it that does not show: every frame is the two screens, as drawn alone, faded over the background
// with cairo.
TEST_F(Rendering, ACrossFadeIsTheTwoScreensFadedOverTheBackground) {
    auto outgoing = newGroup(root.get()), incoming = newGroup(root.get());
    auto under = newRect(outgoing.get(), 300, 300, 200, 200);
    under->setFillColor(Color{0, 1, 0, 0.5});
    newRect(outgoing.get(), 384, 512, 768, 1024)
        ->setFill(LinearGradient{Color{0.8, 0, 0.2}, Color{0.1, 0, 0.4}});
    newCircle(outgoing.get(), 200, 700, 90)->setFillColor(Color{1, 1, 1, 0.6});
    newRect(incoming.get(), 384, 512, 768, 1024)->setFillColor(Color{0.2, 0.3, 0.9});
    newRect(incoming.get(), 500, 200, 300, 120)->setFillColor(Color{1, 0.8, 0, 0.7});

    // Draws one screen with the other hidden and copies the frame, since the next render draws
    // into the same renderer. It leaves the other group hidden, so both must be shown again before
    // the fade.
    auto alone = [&](Group& shown, Group& hidden) {
        shown.setVisible(true), hidden.setVisible(false);
        renderer->render(*root);
        auto copy = std::make_unique<Image>(768, 1024);
        cairo_t* cr = cairo_create(copy->surface());
        cairo_set_source_surface(cr, renderer->frame().surface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        return copy;
    };
    const auto first = alone(*outgoing, *incoming), second = alone(*incoming, *outgoing);
    outgoing->setVisible(true), incoming->setVisible(true);
    for (const double t : {0.05, 0.3, 0.5, 0.77, 0.95}) {
        outgoing->setAlpha(1 - t), incoming->setAlpha(t);
        renderer->render(*root);
        Image want(768, 1024);
        cairo_t* cr = cairo_create(want.surface());
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        // The order matters, as the second screen also covers part of the first. At t = 0.3 the
        // first keeps 0.7 * 0.7 = 0.49, the second has 0.3 and the black background the remaining
        // 0.21.
        cairo_set_source_surface(cr, first->surface(), 0, 0);
        cairo_paint_with_alpha(cr, 1 - t);
        cairo_set_source_surface(cr, second->surface(), 0, 0);
        cairo_paint_with_alpha(cr, t);
        cairo_destroy(cr);
        // Cairo must finish pending drawing before the pixels are read directly from memory.
        cairo_surface_flush(want.surface());
        // Differences are counted so that a mismatch gives one failure per fade step instead of
        // one per pixel.
        int differing = 0;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 768; ++x)
                differing += renderer->frame().pixel(x, y) != want.pixel(x, y);
        EXPECT_EQ(differing, 0) << "at " << t;
    }
}

}  // namespace engine::testing
