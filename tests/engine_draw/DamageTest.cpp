// Drawing only what changed must give the very pixels of drawing everything: a busy stage goes through a
// script of changes, and after each one the frame drawn from the damage is compared, byte for byte, with the
// whole stage drawn again. The whole stage is drawn without kept layers, so groups cached as layers are
// also compared with drawing them afresh.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DrawFixture.h"

namespace engine::testing {

namespace {

// The paint fills the whole image with a solid colour and the disc on top is solid too, so the
// opaque flag set at the end is true of the pixels. A renderer may leave out what lies under such
// an image, so a translucent colour here would make the flag false and spoil the comparison.
ImagePtr opaqueImage(double red, double green) {
    auto image = std::make_shared<Image>(64, 64);
    cairo_t* cr = cairo_create(image->surface());
    cairo_set_source_rgb(cr, red, green, 0.3);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // 6.3 is a little over two pi (about 6.283), so the arc closes and the disc has no missing
    // wedge.
    cairo_arc(cr, 32, 32, 20, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    image->setOpaque(true);
    return image;
}

// The differing pixels of two frames of the same size, with the first one's place.
std::string differences(const Image& a, const Image& b) {
    int count = 0, firstX = -1, firstY = -1;
    const unsigned char* rowsA = cairo_image_surface_get_data(a.surface());
    const unsigned char* rowsB = cairo_image_surface_get_data(b.surface());
    // One stride serves both frames because they have the same width and pixel format; frames of
    // different sizes must not be passed in.
    const int stride = cairo_image_surface_get_stride(a.surface());
    for (int y = 0; y < a.height(); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        // Four bytes a pixel are compared, for the width and not the stride, so padding at the end
        // of a row cannot count as a difference. Equal rows, the usual case, skip the slower look
        // at single pixels.
        if (std::memcmp(rowsA + at, rowsB + at, static_cast<std::size_t>(a.width()) * 4) == 0) continue;
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            // The count is zero just once, at the first difference met. Rows go from top to bottom
            // and pixels from left to right, so the place kept is the leftmost one in the topmost
            // differing row.
            if (count++ == 0) firstX = x, firstY = y;
        }
    }
    // Equal frames give an empty string, so a test that expects "" prints the count and the place
    // when it fails.
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(firstX) + "," +
           std::to_string(firstY);
}

// One step of a script: the text is printed if the step fails, and the function alters the stage
// through what it captured.
struct Change {
    std::string what;
    std::function<void()> apply;
};

// Makes each change in turn, draws what it damaged, and compares that with the whole stage drawn afresh.
void expectSameAsDrawnAfresh(const std::vector<Change>& script, Renderer& damaged, Renderer& whole,
                             const Group& stage) {
    // Changes add up: a step starts from the stage as the steps before it left it, so moving or
    // dropping a step alters what the later ones test.
    for (const Change& c : script) {
        c.apply();
        damaged.render(stage);
        whole.redrawAll(stage);
        // An expectation and not an assertion, so the script runs on after a failure. One wrong
        // patch can then be reported again by later steps until something draws over it, which
        // makes the first failure the one to read.
        EXPECT_EQ(differences(damaged.frame(), whole.frame()), "") << c.what;
        EXPECT_LE(damaged.layerBytes(), damaged.layerBudget()) << c.what;
    }
}

// Adds up the rectangles of the last frame drawn. Overlapping ones would count twice, and the cast
// comes before the product so that large areas do not overflow an int.
long long drawnArea(const Renderer& r) {
    long long area = 0;
    for (const PixelRect& rect : r.drawnRects())
        area += static_cast<long long>(rect.width) * rect.height;
    return area;
}

// A stage with two renderers looking at it: one draws from damage and keeps its frame between
// steps, the other gives the reference. SetUp replaces the base one without calling it, so the
// inherited root and renderer stay null and tests here must not use them.
class DamageTest : public DrawTest {
  protected:
    void SetUp() override {
        stage = Stage::create(*findDevice("android"));  // 2.29 pixels a unit: edges fall between pixels
        // Both renderers get the same area, which gives frames of one size, as the pixel
        // comparison needs.
        damaged = std::make_unique<Renderer>(stage->area());
        whole = std::make_unique<Renderer>(stage->area());
        whole->setKeepLayers(false);
        build();
        // The first frame is drawn here, so a test starts with nothing pending: what its next
        // render draws comes from its own changes.
        damaged->render(*stage);
    }

    void build() {
        Group& scenes = stage->scenes();
        // Sizes are around the centre, so this background reaches from -16 to 784 across and from
        // -38 to 1062 down, past the 768 by 1024 content. Something lies behind each object when
        // it moves away.
        newRect(&scenes, 384, 512, 800, 1100)->setFill(LinearGradient{{0.1, 0.2, 0.5}, {0.6, 0.1, 0.2}});
        plain = newRect(&scenes, 200, 200, 80, 60);
        plain->setFillColor(Color{0.9, 0.8, 0.1});
        // A half-transparent stroke blends with what is under it: drawn over its own old pixels,
        // without the background first, it would come out darker and fail the comparison.
        plain->setStroke({3, Color{0, 0, 0, 0.5}});
        faded = newGroup(&scenes);
        faded->setAlpha(0.6);
        newCircle(faded.get(), 300, 400, 45)->setFill(RadialGradient{Color{1}, Color{0.2, 0.5, 0.9}});
        label = newText(faded.get(), {"Hola, mundo", 300, 400, 0, "Roboto-Regular.ttf", 30});
        list = newGroup(&scenes);
        list->setPosition(150, 600);
        list->setClip(Rect{0, 0, 470, 250});
        rows = newGroup(list.get());
        for (int i = 0; i < 8; ++i) {
            // A row adds two children, its card and then its text, so card i is child 2i and
            // child(3) in the script is the text of "Fila 1". The last card ends at 30 + 7 * 64 +
            // 28 = 506, about twice the clip's height of 250, which leaves rows to scroll into
            // view.
            auto row = newRoundedRect(rows.get(), 235, 30.0 + i * 64, 460, 56, 12);
            row->setFill(LinearGradient{{0.9}, {0.7}, GradientDirection::Right});
            newText(rows.get(), {"Fila " + std::to_string(i), 40, 30.0 + i * 64, 0, "Roboto-Regular.ttf", 24,
                                 TextAlign::Left, Color{0.1}})
                ->setAnchor(0, 0.5);
        }
        picture = newPicture(&scenes, opaqueImage(0.2, 0.7), 520, 220, 120, 120);
        tilted = newRoundedRect(&scenes, 560, 420, 90, 50, 10);
        tilted->setFillColor(Color{0.3, 0.9, 0.4, 0.8});
        line = newLine(&scenes, 100, 900, 300, 880);
        line->setStrokeWidth(4);
        centred = newGroup(&scenes);
        centred->setAnchorChildren(true);
        centred->setPosition(384, 960);
        first = newText(centred.get(), {"Uno", 0, 0, 0, "Roboto-Regular.ttf", 26});
        newText(centred.get(), {"Dos", 0, 40, 0, "Roboto-Regular.ttf", 26});
        shadow = newText(&scenes, {"Sombra", 384, 140, 300, "Roboto-Regular.ttf", 40, TextAlign::Center,
                                   Color{0, 0, 0, 0.65}});
        shadow->setAsMask(true);
    }

    StagePtr stage;
    // Declared after the stage, so the renderers are destroyed before the stage they drew.
    std::unique_ptr<Renderer> damaged, whole;
    // These handles share ownership with the tree, so an object removed from the stage by a step
    // stays valid for the test.
    std::shared_ptr<RectShape> plain;
    std::shared_ptr<RoundedRect> tilted;
    GroupPtr faded, list, rows, centred;
    std::shared_ptr<Text> label, first, shadow;
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Line> line;
};

}  // namespace

TEST_F(DamageTest, EveryScriptedChangeDrawsTheSamePixelsAsTheWholeStage) {
    // Filled by one step and used by later ones, hence declared outside the script and captured by
    // reference. They are null until their step has run.
    std::shared_ptr<RectShape> cover, side;
    std::shared_ptr<Circle> beside;
    const std::vector<Change> script{
        {"a rectangle moves", [&] { plain->setX(260); }},
        {"it moves twice in one frame", [&] { plain->setX(100), plain->setY(700); }},
        {"a text grows", [&] { label->setText("Hola, mundo entero y más"); }},
        {"a faded group fades further", [&] { faded->setAlpha(0.3); }},
        {"an object is hidden", [&] { picture->setVisible(false); }},
        {"and shown again", [&] { picture->setVisible(true); }},
        {"a picture changes", [&] { picture->setImage(opaqueImage(0.8, 0.1)); }},
        {"a list scrolls inside its clip", [&] { rows->setY(-90); }},
        {"a row changes, then its list scrolls", [&] { rows->child(3)->setAlpha(0.4), rows->setY(-150); }},
        {"an object turns", [&] { tilted->setRotation(30); }},
        {"a fill becomes a gradient",
         [&] {
             plain->setFill(RadialGradient{Color{0}, Color{1}});
         }},
        {"a line gains a point",
         [&] {
             // The new point lies outside the bounds the line had, so damage taken from the old
             // bounds alone would leave part of the line undrawn.
             line->append({260, 60});
         }},
        {"a child resizes its centred group", [&] { first->setText("Uno, dos y tres"); }},
        {"an object goes to the front", [&] { stage->scenes().child(0)->toFront(); }},
        {"and back", [&] { stage->scenes().children().back()->toBack(); }},
        {"an object moves to another group", [&] { faded->insert(plain); }},
        {"an object is removed", [&] { label->removeSelf(); }},
        {"a new object is inserted in the middle",
         [&] { stage->scenes().insert(2, newCircle(nullptr, 600, 800, 70)); }},
        {"a masked text changes", [&] { shadow->setText("Otra sombra"); }},
        {"an opaque cover comes over everything",
         [&] {
             // Reaches from -116 to 884 and from -88 to 1112, past the content on all sides. The
             // next step changes objects hidden beneath it, and the frame must still show the
             // plain cover; once it is removed, those changes have to appear.
             cover = newRect(&stage->overlay(), 384, 512, 1000, 1200);
             cover->setFillColor(Color{0.95});
         }},
        {"what it covers changes", [&] { tilted->setRotation(-10), rows->setY(0); }},
        {"a small thing changes on the cover", [&] { newCircle(&stage->overlay(), 300, 300, 20); }},
        {"the cover goes", [&] { cover->removeSelf(); }},
        // Content x 600 to 760 lies at pixels 1033 and on: what changes at pixel 650 is not under it.
        {"an opaque object lies off to the side",
         [&] {
             beside = newCircle(&stage->scenes(), 432, 300, 8);
             // The number 650 would fall between 600 and 760 if pixels were taken for content
             // units. Testing damage in one unit against cover in the other would then treat the
             // circle as hidden and leave its move undrawn.
             side = newRect(&stage->overlay(), 680, 512, 160, 1024);
             side->setFillColor(Color{0.2});
         }},
        {"something beside it moves", [&] { beside->setY(310); }},
        {"a whole group is removed", [&] { list->removeSelf(); }},
        {"the group's alpha goes from zero to one",
         [&] {
             centred->setAlpha(0);
             // Draws a frame with the group gone. Without it both alpha changes would fall into
             // one frame, and the step would not test a group that comes back from nothing.
             damaged->render(*stage);
             centred->setAlpha(1);
         }},
    };
    expectSameAsDrawnAfresh(script, *damaged, *whole, *stage);
}

// Looks at how much is drawn, where the scripted test looks at whether it is right: a renderer
// that redrew the whole screen each time would pass that one and fail here.
TEST_F(DamageTest, ASmallChangeDrawsOnlyAroundItAndNoChangeDrawsNothing) {
    const long long screen = static_cast<long long>(stage->pixelWidth()) * stage->pixelHeight();
    // Nothing has changed since the frame drawn in SetUp, so render reports that it drew nothing.
    EXPECT_FALSE(damaged->render(*stage));
    plain->setX(210);
    ASSERT_TRUE(damaged->render(*stage));
    // Old and new places of an 80 by 60 rectangle, 183 by 137 pixels each, overlapping: drawn as one.
    ASSERT_EQ(damaged->drawnRects().size(), 1u);
    // A move of 10 units makes the joined box 90 by 60 units, about 206 by 137 pixels or 28,000 in
    // all, before the stroke and the soft edge.
    EXPECT_LT(drawnArea(*damaged), screen / 50);

    // Two changes far apart are two rectangles, not the box around both.
    plain->setX(200);
    // The line lies near y 890 and the rectangle near y 200, so a single box around both would
    // take in some 700 units of the screen's height.
    line->setStrokeWidth(6);
    ASSERT_TRUE(damaged->render(*stage));
    EXPECT_EQ(damaged->drawnRects().size(), 2u);
    EXPECT_LT(drawnArea(*damaged), screen / 20);

    // A list's rows reach far past its clip: scrolling them draws the clip and its edge, not the rows' box.
    rows->setY(-40);
    ASSERT_TRUE(damaged->render(*stage));
    const double scale = stage->scale();
    // The 6 allows 3 pixels on each side for edges that fall between pixels. At 2.29 pixels a unit
    // the limit is about 1082 by 578 pixels; the rows' own box is twice as high as the clip and
    // would go over it.
    EXPECT_LE(drawnArea(*damaged), static_cast<long long>((470 * scale + 6) * (250 * scale + 6)));

    // Objects that are not on the stage draw nothing when they change.
    auto loose = newRect(nullptr, 100, 100, 50, 50);
    loose->setX(300);
    EXPECT_FALSE(damaged->render(*stage));
    // The second argument asks for the whole screen though nothing changed. The area must then
    // equal the screen exactly, so the rectangles neither overlap nor run past its edge.
    EXPECT_TRUE(damaged->render(*stage, true));
    EXPECT_EQ(drawnArea(*damaged), screen);
}

namespace {

DeviceProfile screenOf(int width, int height) {
    DeviceProfile d;
    d.name = std::to_string(width) + "x" + std::to_string(height);
    d.pixelWidth = width, d.pixelHeight = height;
    return d;
}

// A long list cached as a layer inside a clip, a card cached inside it, and a badge cached as a layer near
// the screen's right edge, on the phone's screen and on screens of 2 and 3 pixels a unit.
class LayerDamageTest : public DrawTest, public ::testing::WithParamInterface<DeviceProfile> {
  protected:
    // Like DamageTest, this leaves out the base SetUp. Positions are taken from the visible left
    // edge, because the screens used here show different widths of the content.
    void SetUp() override {
        stage = Stage::create(GetParam());
        damaged = std::make_unique<Renderer>(stage->area());
        whole = std::make_unique<Renderer>(stage->area());
        whole->setKeepLayers(false);
        Group& scenes = stage->scenes();
        newRect(&scenes, 384, 512, 800, 1100)->setFill(LinearGradient{{0.1, 0.2, 0.5}, {0.6, 0.1, 0.2}});
        list = newGroup(&scenes);
        // The fractions put the clip's edges between pixels even at whole scales: at 2 pixels a
        // unit, 10.3 becomes 20.6 and 150.6 becomes 301.2.
        list->setPosition(stage->originX() + 10.3, 150.6);
        list->setClip(Rect{0, 0, 300, 600});
        rows = newGroup(list.get());
        // The rows reach down to 30 + 59 * 64 + 28 = 3834 units while the clip shows 600, so most
        // of the layer is out of sight at any scroll position.
        rows->setCachedAsLayer(true);
        // The script picks children by number, so the order and count of what a row adds matter. A
        // row adds card, shade and text, which makes child(5) the text of "Fila 1" and child(8)
        // that of "Fila 2". Later objects are appended after the rows and leave these numbers
        // alone.
        for (int i = 0; i < 60; ++i) {
            const double y = 30.0 + i * 64;
            auto card = newRoundedRect(rows.get(), 150, y, 290, 56, 12);
            card->setFill(LinearGradient{{0.9}, {0.7}, GradientDirection::Right});
            auto shade = newRect(rows.get(), 250, y, 60, 40);
            // Translucent and over the card, so a strip drawn again without the card first would
            // show a darker shade.
            shade->setFillColor(Color{0.1, 0.3, 0.8, 0.45});
            newText(rows.get(), {"Fila " + std::to_string(i), 20, y, 0, "Roboto-Regular.ttf", 24,
                                 TextAlign::Left, Color{0.1}})
                ->setAnchor(0, 0.5);
            // Rows 3, 10, 17 and so on get a fourth child, which moves the child numbers of the
            // rows after them up by one.
            if (i % 7 == 3) newPicture(rows.get(), opaqueImage(0.2, 0.1 * (i % 10)), 200, y, 40, 40);
        }
        // Child 2 is the text of the first row, after its card and shade. The cast is unchecked,
        // so a new object put before it would make this handle wrong without an error.
        label = std::static_pointer_cast<Text>(rows->child(2));
        nested = newGroup(rows.get());
        nested->setCachedAsLayer(true);
        // The circle spans about 180 to 220, across the gap between the third card, which ends at
        // 186, and the fourth, which starts at 194. A change in this inner layer therefore touches
        // what is drawn of both rows.
        nested->setPosition(120, 200.25);
        newCircle(nested.get(), 0, 0, 20)->setFillColor(Color{0.9, 0.2, 0.2, 0.8});
        newText(nested.get(), {"capa", 0, 0, 0, "Roboto-Regular.ttf", 20, TextAlign::Center, Color{0}});
        badge = newGroup(&scenes);
        badge->setCachedAsLayer(true);
        // The badge is 120 wide with its centre 30.4 from the edge, so 29.6 units of it are
        // already cut off in the first frame.
        badge->setPosition(stage->originX() + stage->visibleWidth() - 30.4, 90.7);
        newRoundedRect(badge.get(), 0, 0, 120, 44, 22)->setFillColor(Color{0.95, 0.6, 0.1});
        newText(badge.get(), {"Nuevo", 0, 0, 0, "Roboto-Regular.ttf", 22, TextAlign::Center, Color{1}});
        // Stands in front of the list and lets it show through, so scrolled rows beneath it must
        // be drawn first and this blended over them again.
        front = newRect(&scenes, stage->originX() + 80, 300, 50, 50);
        front->setFillColor(Color{0.2, 0.9, 0.4, 0.6});
        // The first frame gives the layers a chance to be kept, so the script tests reusing and
        // updating them and not just making them.
        damaged->render(*stage);
    }

    StagePtr stage;
    std::unique_ptr<Renderer> damaged, whole;
    GroupPtr list, rows, nested, badge;
    std::shared_ptr<Text> label;
    std::shared_ptr<RectShape> front;
};

}  // namespace

TEST_P(LayerDamageTest, ChangesInAndAroundLayersDrawTheSamePixelsAsDrawingThemAfresh) {
    std::shared_ptr<RectShape> inserted, inside, tall;
    // The first row card lying below a content y.
    auto cardBelow = [&](double y) {
        // Cards were added from the top down, so the first match is also the nearest. For 300 it
        // is the sixth card, at 30 + 5 * 64 = 350.
        for (const auto& c : rows->children()) {
            if (c->kind() == NodeKind::RoundedRect && c->y() > y)
                return std::static_pointer_cast<RoundedRect>(c);
        }
        // Null when no card lies that low. The callers use the result at once, so they must ask
        // for a y under 3806, the last card's.
        return std::shared_ptr<RoundedRect>();
    };
    const std::vector<Change> script{
        {"the list scrolls by a fraction of a unit", [&] { rows->setY(-37.3); }},
        {"and again", [&] { rows->setY(-41.65); }},
        {"it scrolls past the strips it kept", [&] { rows->setY(-2600.2); }},
        {"and back", [&] { rows->setY(-12.9); }},
        {"a row's text changes", [&] { label->setText("Fila dos, más larga"); }},
        {"a row's text changes as the list scrolls", [&] { label->setText("Fila 2"), rows->setY(-70.4); }},
        {"a tall shade over several rows is added",
         [&] {
             // Spans 200.5 to 460.5, over the cards at 222, 286, 350, 414 and 478. It is
             // translucent, so adding, recolouring or moving it means building up the strips it
             // crosses again from the cards.
             tall = newRect(rows.get(), 200, 330.5, 70, 260);
             tall->setFillColor(Color{0.8, 0.2, 0.6, 0.5});
         }},
        {"it changes colour across strips",
         [&] {
             tall->setFillColor(Color{0.2, 0.8, 0.6, 0.7});
         }},
        {"it moves within the layer", [&] { tall->setY(430.25); }},
        {"one card changes colour",
         [&] {
             // This card, at 322 to 378, now lies under the tall shade, which reaches from 300.25
             // to 560.25. Redrawing it has to put the shade back on top.
             cardBelow(300)->setFillColor(Color{0.5, 0.6, 0.2});
         }},
        {"a card below the clip changes",
         [&] {
             // Finds the card at 30 + 16 * 64 = 1054. With the rows at -70.4 the clip shows 70.4
             // to 670.4, so nothing visible changes yet, but the next scroll shows 620.7 to 1220.7
             // and would reveal a stale strip.
             cardBelow(1000)->setFillColor(Color{0.9, 0.1, 0.1});
         }},
        {"and the list scrolls to it", [&] { rows->setY(-620.7); }},
        {"a row is hidden", [&] { rows->child(5)->setVisible(false); }},
        {"a row fades", [&] { rows->child(8)->setAlpha(0.3); }},
        // Children 9 to 12 are the fourth row's card, shade, label and picture; 13 is the fifth row's card.
        {"a row grows", [&] { std::static_pointer_cast<RoundedRect>(rows->child(13))->setWidth(200); }},
        {"a row is added", [&] { inserted = newRect(rows.get(), 150, 300, 100, 30); }},
        {"and removed", [&] { inserted->removeSelf(); }},
        {"the layer inside moves", [&] { nested->setPosition(140.4, 230.8); }},
        {"what the layer inside holds changes",
         [&] { std::static_pointer_cast<Circle>(nested->child(0))->setRadius(26); }},
        {"the list fades", [&] { rows->setAlpha(0.55); }},
        {"and scrolls while faded", [&] { rows->setY(-150.5); }},
        {"and comes back", [&] { rows->setAlpha(1); }},
        {"the list is hidden", [&] { rows->setVisible(false); }},
        {"it scrolls while hidden", [&] { rows->setY(-300); }},
        {"and is shown", [&] { rows->setVisible(true); }},
        {"the list turns", [&] { rows->setRotation(4); }},
        {"and straightens", [&] { rows->setRotation(0); }},
        {"the list is scaled", [&] { rows->setScale(1.25, 1.25); }},
        {"and scrolls at that scale", [&] { rows->setY(-310.2); }},
        {"and is scaled back", [&] { rows->setScale(1, 1); }},
        {"something in front moves over the list", [&] { front->setPosition(stage->originX() + 140, 420); }},
        {"the badge is half off the screen's edge", [&] { badge->setX(badge->x() + 35.3); }},
        {"and wholly off it", [&] { badge->setX(badge->x() + 300); }},
        {"and back on", [&] { badge->setX(stage->originX() + stage->visibleWidth() - 50.5); }},
        {"the badge's text changes", [&] { std::static_pointer_cast<Text>(badge->child(1))->setText("Ya"); }},
        {"an opaque object in the list covers all behind it",
         [&] {
             // With the rows at -310.2 this square fills the clip's width from 39.8 to 339.8, or
             // 190.4 to 490.4 on the stage. The front rectangle first lies wholly on it, at 395 to
             // 445, and the next step moves it to 475 to 525, across the square's lower edge.
             inside = newRect(rows.get(), 150, 500, 300, 300);
             inside->setFillColor(Color{0.3, 0.3, 0.3});
         }},
        {"a thing on the cover changes", [&] { front->setPosition(stage->originX() + 150, 500); }},
        {"the list's clip moves",
         [&] {
             // The smaller clip uncovers 5 units at the left, 20 at the top, 15 at the right and
             // 80 at the bottom. The background must return there, though nothing inside the layer
             // has changed.
             list->setClip(Rect{5, 20, 280, 500});
         }},
    };
    expectSameAsDrawnAfresh(script, *damaged, *whole, *stage);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayerDamageTest,
                         ::testing::Values(*findDevice("android"), screenOf(900, 2048), screenOf(1000, 3072)),
                         [](const ::testing::TestParamInfo<DeviceProfile>& info) {
                             // The names "scale2" and "scale3" come from the index plus one, so
                             // they are right only while the screens of 2 and 3 pixels a unit stay
                             // second and third in the list.
                             return info.index == 0 ? std::string("android")
                                                    : "scale" + std::to_string(info.index + 1);
                         });

TEST_F(DamageTest, ScrollingOpaqueRowsPaintsNothingUnderThemAndAChangeRedrawsOnlyItsStrips) {
    const double width = stage->visibleWidth();
    auto box = newGroup(&stage->scenes());
    box->setPosition(stage->originX(), 100.3);
    box->setClip(Rect{0, 0, width, 700});
    auto opaqueRows = newGroup(box.get());
    opaqueRows->setCachedAsLayer(true);
    std::vector<std::shared_ptr<RectShape>> areas;
    for (int i = 0; i < 40; ++i) {
        // Row i fills 80i to 80i + 80 over the full visible width, so the rows touch and leave no
        // gap for the background to show through.
        areas.push_back(newRect(opaqueRows.get(), width / 2, 40 + i * 80, width, 80));
        areas.back()->setFill(LinearGradient{{0.2 + 0.01 * i}, {0.4}});
        newText(opaqueRows.get(),
                {"Fila " + std::to_string(i), 60, 40.0 + i * 80, 0, "Roboto-Regular.ttf", 26});
    }
    damaged->render(*stage);
    // A still frame and a scrolled one go by first, so the frame measured below is neither the
    // first drawing nor the first scroll.
    opaqueRows->setY(-10.4);
    damaged->render(*stage);
    const double shown = 700 * stage->scale() * width * stage->scale();

    // Each row of the list is opaque, so only the rows of pixels where two rows meet show what lies under.
    opaqueRows->setY(-20.7);
    ASSERT_TRUE(damaged->render(*stage));
    whole->redrawAll(*stage);
    EXPECT_EQ(differences(damaged->frame(), whole->frame()), "");
    // A scroll changes the whole window, so it must be painted about once. Painting the background
    // beneath the rows as well would come to about twice the window, far over the upper limit.
    EXPECT_GE(static_cast<double>(damaged->pixelsPainted()), shown * 0.95);
    EXPECT_LT(static_cast<double>(damaged->pixelsPainted()), shown * 1.2);

    // One row pressed: its strips are drawn again, and the next scroll frame copies every strip, none of
    // the others being stale.
    areas[3]->setFill(LinearGradient{{0.7}, {0.8}});
    ASSERT_TRUE(damaged->render(*stage));
    whole->redrawAll(*stage);
    EXPECT_EQ(differences(damaged->frame(), whole->frame()), "");
    // The pressed row is 80 of the 700 units shown, about a ninth. The limit leaves room for whole
    // strips and for painting them both into the layer and onto the frame, yet fails if the window
    // is drawn again.
    EXPECT_LT(static_cast<double>(damaged->pixelsPainted()), shown * 0.6);
    opaqueRows->setY(-24.1);
    ASSERT_TRUE(damaged->render(*stage));
    whole->redrawAll(*stage);
    EXPECT_EQ(differences(damaged->frame(), whole->frame()), "");
    EXPECT_LT(static_cast<double>(damaged->pixelsPainted()), shown * 1.2);
}

// The stage built in SetUp caches no group as a layer, so the bytes counted here belong to this
// list alone.
TEST_F(DamageTest, ALongLayerKeepsOnlyTheStripsNearTheScreenAndNoneOnceHidden) {
    auto longList = newGroup(&stage->scenes());
    longList->setCachedAsLayer(true);
    for (int i = 0; i < 400; ++i)
        newRect(longList.get(), 300, 30.0 + i * 64, 400, 56)->setFillColor(Color{0.1 * (i % 10)});
    const std::size_t screenBytes = static_cast<std::size_t>(stage->pixelWidth()) * stage->pixelHeight() * 4;
    std::size_t most = 0;
    for (int step = 0; step < 40; ++step) {
        // The list is about 25 screens long, ending at 25,594, and the last step shows it from
        // 24,960 on, so some of it is on screen throughout. Steps of 640 units are shorter than
        // the screen, so neighbouring views overlap.
        longList->setY(-640.0 * step);
        damaged->render(*stage);
        // The peak is kept because the size varies with how strips meet the screen's edges; a
        // single reading could miss the largest.
        most = std::max(most, damaged->layerBytes());
        EXPECT_LE(damaged->layerBytes(), damaged->layerBudget()) << step;
    }
    // The screen and half a screen either side, whole strips: about two screens, far below the whole list.
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, screenBytes * 5 / 2);
    longList->setVisible(false);
    // The memory is checked after another frame, since it is drawing that finds the layer hidden.
    damaged->render(*stage);
    EXPECT_EQ(damaged->layerBytes(), 0u);
}

}  // namespace engine::testing
