/*
 * Tests what shapes, fills, strokes and groups look like on screen, and that their reported bounds
 * agree with it. Each test builds nodes under the fixture's root and probes single pixels with
 * at(), which shows the latest state of the tree without a render call, so a property can be
 * changed between two probes. Probes sit just inside and just outside an edge, and near() allows a
 * small difference per channel. Coordinates are content units, one to a pixel here, and positions
 * name a shape's centre unless its anchor is moved.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"

namespace engine::testing {

using ShapeDrawing = DrawTest;

TEST_F(ShapeDrawing, FillsAndStrokes) {
    auto rect = newRect(root.get(), 200, 200, 100, 100);  // 150..250
    rect->setFillColor(Color{1, 0, 0});
    // Half of the width falls on each side of the outline, so the left stroke covers x 145 to 155
    // and the probe at 142 is just clear of it.
    rect->setStroke({10, Color{0, 0, 1}});
    // The box starts at 450, 150 and its corner arc is centred on 480, 180. The probe at 453, 153
    // is about 38 units from there, beyond the radius of 30.
    auto rounded = newRoundedRect(root.get(), 500, 200, 100, 100, 30);
    rounded->setFillColor(Color{0.5});
    auto circle = newCircle(root.get(), 400, 500, 50);
    // Half-transparent green over the black background gives 128. The circle's top is at y 450, so
    // the probe at 445 misses it.
    circle->setFillColor(Color{0, 1, 0, 0.5});
    auto line = newLine(root.get(), 100, 800, 300, 800);
    // The line covers y 797 to 803, which leaves the probe at 806 on the background.
    line->setStrokeWidth(6);
    line->setColor(Color{1, 1, 0});

    EXPECT_TRUE(near(at(200, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(150, 200), {0, 0, 255, 255}));  // on the edge: the stroke straddles it
    EXPECT_TRUE(near(at(142, 200), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(500, 200), {128, 128, 128, 255}));
    EXPECT_TRUE(near(at(453, 153), {0, 0, 0, 255}));  // cut off by the rounded corner
    EXPECT_TRUE(near(at(400, 500), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(400, 445), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(200, 800), {255, 255, 0, 255}));
    EXPECT_TRUE(near(at(200, 806), {0, 0, 0, 255}));
}

TEST_F(ShapeDrawing, GradientsPutTheirEndColoursWhereTheyBelong) {
    struct Case {
        Paint paint;
        Point first, second;  // where each end colour shows, as fractions of the 400 by 400 square
    };
    const Color a{1, 0, 0}, b{0, 0, 1};
    // Radii and centres are fractions of the square. In the last case the point 0.1, 0.9 is 0.14
    // from the centre, within the inner radius of 0.25, and the opposite corner is about 1.41
    // away, past the outer radius of 0.75, where the outer colour continues.
    for (const auto& c : std::vector<Case>{
             {LinearGradient{a, b, GradientDirection::Down}, {0.5, 0.001}, {0.5, 0.999}},
             {LinearGradient{a, b, GradientDirection::Up}, {0.5, 0.999}, {0.5, 0.001}},
             {LinearGradient{a, b, GradientDirection::Right}, {0.001, 0.5}, {0.999, 0.5}},
             {LinearGradient{a, b, GradientDirection::Left}, {0.999, 0.5}, {0.001, 0.5}},
             {RadialGradient{a, b, {0.5, 0.5}, 0.25, 0.7, 1}, {0.5, 0.5}, {0.001, 0.001}},  // corner at 0.707
             // Centre (0, 1) is the bottom-left corner; inside the inner radius the colour is the inner one.
             {RadialGradient{a, b, {0, 1}, 0.25, 0.75, 1}, {0.1, 0.9}, {0.999, 0.001}},
         }) {
        root->clear();
        auto square = newRect(root.get(), 384, 512, 400, 400);  // 184..584, 312..712
        square->setFill(c.paint);
        // Turns a fraction into a pixel inside the square: 0.001 gives its first column, 184, and
        // 0.999 gives its last, 583.
        auto px = [](Point f) {
            return std::pair{184 + static_cast<int>(f.x * 400), 312 + static_cast<int>(f.y * 400)};
        };
        auto [x1, y1] = px(c.first);
        auto [x2, y2] = px(c.second);
        EXPECT_TRUE(near(at(x1, y1), {255, 0, 0, 255}, 6)) << x1 << "," << y1;
        EXPECT_TRUE(near(at(x2, y2), {0, 0, 255, 255}, 6)) << x2 << "," << y2;
    }
}

TEST_F(ShapeDrawing, GradientFillsKeepToTheirOutlineAndStroke) {
    auto circle = newCircle(root.get(), 200, 200, 100);
    // Both ends have the same colour, so a probe tells whether the fill reached a point without
    // depending on where along the gradient it lies.
    circle->setFill(LinearGradient{Color{1, 0, 0}, Color{1, 0, 0}});
    auto rounded = newRoundedRect(root.get(), 500, 200, 200, 200, 40);  // 400..600
    rounded->setFill(RadialGradient{Color{0, 1, 0}, Color{0, 1, 0}});
    rounded->setStroke({6, Color{0, 0, 1}});
    EXPECT_TRUE(near(at(200, 200), {255, 0, 0, 255}));
    // The probe is 90 units from the centre on both axes, about 127 in a straight line, against a
    // radius of 100.
    EXPECT_TRUE(near(at(110, 110), {0, 0, 0, 255}));  // inside the box, outside the circle
    EXPECT_TRUE(near(at(500, 200), {0, 255, 0, 255}));
    // The arc is centred on 440, 140, so this point is about 52 units away, outside the radius of
    // 40 and the 3 units of stroke beyond it.
    EXPECT_TRUE(near(at(403, 103), {0, 0, 0, 255}));    // the cut corner
    EXPECT_TRUE(near(at(500, 100), {0, 0, 255, 255}));  // the stroke on the top edge
    circle->setRotation(30);                            // turned: filled through its path instead
    EXPECT_TRUE(near(at(200, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(110, 110), {0, 0, 0, 255}));
}

TEST_F(ShapeDrawing, RadialGradientRunsBetweenTheRadii) {
    auto square = newRect(root.get(), 384, 512, 400, 400);
    square->setFill(RadialGradient{Color{1}, Color{0}, {0.5, 0.5}, 0.25, 0.75, 1});
    // Halfway between the radii (0.5 of the square from the centre) is the middle grey.
    Rgba mid = at(384 + 200 - 1, 512);
    // The probe is 199 units from the centre, 0.4975 of the side, so it falls a hair short of the
    // middle and comes out at about 129.
    EXPECT_NEAR(mid.r, 128, 6);
    // 90 of 400 units is 0.225 of the side, still less than the inner radius of 0.25.
    EXPECT_TRUE(near(at(384 + 90, 512), {255, 255, 255, 255}));  // inside the inner radius
}

TEST_F(ShapeDrawing, RepeatedPictureFillTilesAtItsScale) {
    auto tile = std::make_shared<Image>(2, 2);
    {
        cairo_t* cr = cairo_create(tile->surface());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 1, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    PictureFill fill;
    fill.image = tile;
    fill.repeat = true;
    fill.tileWidth = fill.tileHeight = 40;  // a red 20 by 20 quarter in each 40 by 40 tile
    auto r = newRect(root.get(), 0, 0, 400, 400);
    // Moves the anchor to the top-left corner, so the first tile starts at 0, 0 and the probes can
    // be worked out modulo 40: 90 falls at 10 within its tile, which is red.
    r->setAnchor(0, 0);
    r->setFill(fill);
    EXPECT_TRUE(near(at(10, 10), {255, 0, 0, 255}, 40));
    EXPECT_TRUE(near(at(30, 10), {255, 255, 255, 255}, 40));
    EXPECT_TRUE(near(at(90, 90), {255, 0, 0, 255}, 40));
    // The offset is a fraction of the tile, here 20 units. The probe at 10 now reads what was at
    // 30, and the one at 30 what was at 10.
    fill.offsetX = 0.5;  // half a tile to the right
    r->setFill(fill);
    EXPECT_TRUE(near(at(10, 10), {255, 255, 255, 255}, 40));
    EXPECT_TRUE(near(at(30, 10), {255, 0, 0, 255}, 40));
}

TEST_F(ShapeDrawing, GroupOpacityComposesAsOnePicture) {
    auto g = newGroup(root.get());
    newRect(g.get(), 300, 300, 200, 200)->setFillColor(Color{1, 0, 0});
    newRect(g.get(), 350, 350, 200, 200)->setFillColor(Color{0, 0, 1});
    // Fading each child separately would leave a quarter of the red in the overlap, about 64, 0,
    // 128. The group's children must be combined first and faded once.
    g->setAlpha(0.5);
    // Over black: the overlap is half blue, not blue over half-faded red.
    EXPECT_TRUE(near(at(350, 350), {0, 0, 128, 255}));
    EXPECT_TRUE(near(at(220, 220), {128, 0, 0, 255}));
}

TEST_F(ShapeDrawing, AnchorRotationAndScalePlaceTheBox) {
    auto r = newRect(root.get(), 200, 200, 100, 50);
    r->setAnchor(0, 0);
    // The 100 unit width now runs down and the 50 unit height runs left. The probe at 225, 210
    // lies in the unturned box only, so it catches a rotation that is ignored or goes the other
    // way.
    r->setRotation(90);  // clockwise about the top-left corner: x 150..200, y 200..300
    r->setFillColor(Color{1});
    Rect b = r->contentBounds();
    EXPECT_NEAR(b.x, 150, 1e-9);
    EXPECT_NEAR(b.y, 200, 1e-9);
    EXPECT_NEAR(b.width, 50, 1e-9);
    EXPECT_NEAR(b.height, 100, 1e-9);
    EXPECT_TRUE(near(at(175, 290), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(225, 210), {0, 0, 0, 255}));
    // Hit testing must follow the same transform as drawing, so it is asked about the same two
    // points.
    EXPECT_TRUE(r->containsContentPoint({175, 290}));
    EXPECT_FALSE(r->containsContentPoint({225, 210}));

    auto s = newRect(root.get(), 600, 600, 50, 50);
    s->setAnchor(1, 1);
    // The scale works about the anchor, which stays at 600, 600: the left edge is 600 - 50 * 2 =
    // 500 and the top 600 - 50 * 3 = 450.
    s->setScale(2, 3);  // grows up and left from its bottom-right corner: x 500..600, y 450..600
    s->setFillColor(Color{0, 1, 0});
    b = s->contentBounds();
    EXPECT_NEAR(b.x, 500, 1e-9);
    EXPECT_NEAR(b.y, 450, 1e-9);
    EXPECT_TRUE(near(at(510, 460), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(610, 590), {0, 0, 0, 255}));
}

TEST_F(ShapeDrawing, GroupsPlaceChildrenAndClip) {
    auto g = newGroup(root.get());
    g->setPosition(100, 100);
    auto r = newRect(g.get(), 50, 50, 100, 100);  // content 100..200
    r->setFillColor(Color{1});
    Rect b = g->contentBounds();
    EXPECT_NEAR(b.x, 100, 1e-9);
    EXPECT_NEAR(b.width, 100, 1e-9);
    EXPECT_TRUE(near(at(150, 150), {255, 255, 255, 255}));
    // The clip is in the group's own coordinates, so it ends at content x 100 + 50 = 150. It cuts
    // both the drawing and the reported bounds.
    g->setClip(Rect{0, 0, 50, 100});
    EXPECT_TRUE(near(at(140, 150), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(160, 150), {0, 0, 0, 255}));
    EXPECT_NEAR(g->contentBounds().width, 50, 1e-9);
}

// Far bigger than the screen (a long list's background): drawn from its pattern, nothing kept.
TEST_F(ShapeDrawing, HugeFillsAreDrawnWithoutARaster) {
    struct Case {
        Paint paint;
        Rgba top, bottom;
    };
    auto tile = std::make_shared<Image>(1, 1);
    {
        cairo_t* cr = cairo_create(tile->surface());
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    PictureFill picture;
    picture.image = tile;
    picture.repeat = true;
    for (const auto& c : std::vector<Case>{
             {LinearGradient{Color{1, 0, 0}, Color{0, 0, 1}}, {255, 0, 0, 255}, {0, 0, 255, 255}},
             {RadialGradient{Color{1, 0, 0}, Color{0, 0, 1}, {0.5, 0}, 0.001, 0.5, 1},
              {255, 0, 0, 255},
              {0, 0, 255, 255}},
             {picture, {0, 255, 0, 255}, {0, 255, 0, 255}},
         }) {
        root->clear();
        auto tall = newRect(root.get(), 384, 0, 768, 20000);  // 10000 above and below the middle
        // With the top edge as anchor, y is where the shape begins, so at 0 its first rows are on
        // screen.
        tall->setAnchorY(0);
        tall->setFill(c.paint);
        EXPECT_TRUE(near(at(384, 1), c.top, 6));
        // Puts the bottom edge at -18976 + 20000 = 1024, the end of the screen, so the last rows
        // of the fill can be read.
        tall->setY(-20000 + 1024);
        EXPECT_TRUE(near(at(384, 1022), c.bottom, 6));
        // The probes have already shown that the shape was drawn, so an empty cache here means no
        // raster was kept, not that the shape was skipped.
        EXPECT_EQ(tall->cache(), nullptr);
    }
}

}  // namespace engine::testing
