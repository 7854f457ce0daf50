// Drawing only what changed must give the very pixels of drawing everything: a busy stage goes through a
// script of changes, and after each one the frame drawn from the damage is compared, byte for byte, with the
// whole stage drawn again.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DrawFixture.h"

namespace engine::testing {

namespace {

ImagePtr opaqueImage(double red, double green) {
    auto image = std::make_shared<Image>(64, 64);
    cairo_t* cr = cairo_create(image->surface());
    cairo_set_source_rgb(cr, red, green, 0.3);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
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
    const int stride = cairo_image_surface_get_stride(a.surface());
    for (int y = 0; y < a.height(); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        if (std::memcmp(rowsA + at, rowsB + at, static_cast<std::size_t>(a.width()) * 4) == 0) continue;
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            if (count++ == 0) firstX = x, firstY = y;
        }
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(firstX) + "," +
           std::to_string(firstY);
}

long long drawnArea(const Renderer& r) {
    long long area = 0;
    for (const PixelRect& rect : r.drawnRects())
        area += static_cast<long long>(rect.width) * rect.height;
    return area;
}

class DamageTest : public DrawTest {
  protected:
    void SetUp() override {
        stage = Stage::create(*findDevice("android"));  // 2.29 pixels a unit: edges fall between pixels
        damaged = std::make_unique<Renderer>(stage->area());
        whole = std::make_unique<Renderer>(stage->area());
        build();
        damaged->render(*stage);
    }

    void build() {
        Group& scenes = stage->scenes();
        newRect(&scenes, 384, 512, 800, 1100)->setFill(LinearGradient{{0.1, 0.2, 0.5}, {0.6, 0.1, 0.2}});
        plain = newRect(&scenes, 200, 200, 80, 60);
        plain->setFillColor(Color{0.9, 0.8, 0.1});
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
    std::unique_ptr<Renderer> damaged, whole;
    std::shared_ptr<RectShape> plain;
    std::shared_ptr<RoundedRect> tilted;
    GroupPtr faded, list, rows, centred;
    std::shared_ptr<Text> label, first, shadow;
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Line> line;
};

}  // namespace

TEST_F(DamageTest, EveryScriptedChangeDrawsTheSamePixelsAsTheWholeStage) {
    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    std::shared_ptr<RectShape> cover;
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
             cover = newRect(&stage->overlay(), 384, 512, 1000, 1200);
             cover->setFillColor(Color{0.95});
         }},
        {"what it covers changes", [&] { tilted->setRotation(-10), rows->setY(0); }},
        {"a small thing changes on the cover", [&] { newCircle(&stage->overlay(), 300, 300, 20); }},
        {"the cover goes", [&] { cover->removeSelf(); }},
        {"a whole group is removed", [&] { list->removeSelf(); }},
        {"the group's alpha goes from zero to one",
         [&] {
             centred->setAlpha(0);
             damaged->render(*stage);
             centred->setAlpha(1);
         }},
    };
    for (const Change& c : script) {
        c.apply();
        damaged->render(*stage);
        whole->redrawAll(*stage);
        EXPECT_EQ(differences(damaged->frame(), whole->frame()), "") << c.what;
    }
}

TEST_F(DamageTest, ASmallChangeDrawsOnlyAroundItAndNoChangeDrawsNothing) {
    const long long screen = static_cast<long long>(stage->pixelWidth()) * stage->pixelHeight();
    EXPECT_FALSE(damaged->render(*stage));
    plain->setX(210);
    ASSERT_TRUE(damaged->render(*stage));
    // Old and new places of an 80 by 60 rectangle, 183 by 137 pixels each, overlapping: drawn as one.
    ASSERT_EQ(damaged->drawnRects().size(), 1u);
    EXPECT_LT(drawnArea(*damaged), screen / 50);

    // Two changes far apart are two rectangles, not the box around both.
    plain->setX(200);
    line->setStrokeWidth(6);
    ASSERT_TRUE(damaged->render(*stage));
    EXPECT_EQ(damaged->drawnRects().size(), 2u);
    EXPECT_LT(drawnArea(*damaged), screen / 20);

    // Objects that are not on the stage draw nothing when they change.
    auto loose = newRect(nullptr, 100, 100, 50, 50);
    loose->setX(300);
    EXPECT_FALSE(damaged->render(*stage));
    EXPECT_TRUE(damaged->render(*stage, true));
    EXPECT_EQ(drawnArea(*damaged), screen);
}

}  // namespace engine::testing
