/*
 * Checks pictures on their way between files, memory and screen, using one image of four coloured
 * quadrants whose expected colours are known at any size. Images are saved and loaded again, shown
 * through a display tree, found through the resource directory and its cache, and written out from
 * what the renderer draws. Files go to a temporary folder made for each test and removed after it.
 * The resource directory is shared by the whole process, so tests that change it put it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <fstream>
#include "DrawFixture.h"
#include "engine/image/Resources.h"

namespace engine::testing {

namespace fs = std::filesystem;

class PictureFiles : public DrawTest {
  protected:
    void SetUp() override {
        // The base SetUp makes the root and the renderer that the drawing tests use. The process
        // id in the folder's name keeps test programs running at the same time apart.
        DrawTest::SetUp();
        dir = fs::temp_directory_path() / ("engine_draw_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    // Four quadrants: red, green, blue, and half-transparent white.
    static std::shared_ptr<Image> quadrants(int w, int h) {
        auto image = std::make_shared<Image>(w, h);
        cairo_t* cr = cairo_create(image->surface());
        const double colours[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5}};
        for (int i = 0; i < 4; ++i) {
            cairo_set_source_rgba(cr, colours[i][0], colours[i][1], colours[i][2], colours[i][3]);
            // Whole-number arithmetic, so even sizes are needed to fill the image. For 64 by 48, i
            // = 3 gives a corner at (32, 24) and a size of 32 by 24.
            cairo_rectangle(cr, (i % 2) * w / 2, (i / 2) * h / 2, w / 2, h / 2);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        return image;
    }

    fs::path dir;
};

TEST_F(PictureFiles, PngRoundTripKeepsEveryPixel) {
    auto image = quadrants(64, 48);
    ASSERT_TRUE(savePng(*image, file("a.png")));
    auto back = loadImage(file("a.png"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 64);
    ASSERT_EQ(back->height(), 48);
    // One point in each quadrant, away from the seams. The tolerance of 2 allows for rounding when
    // colours are converted to and from premultiplied alpha.
    for (auto [x, y] : {std::pair{5, 5}, {40, 5}, {5, 40}, {40, 40}}) {
        EXPECT_TRUE(near(unpack(back->pixel(x, y)), unpack(image->pixel(x, y)), 2)) << x << "," << y;
    }
    EXPECT_FALSE(back->opaque());
}

TEST_F(PictureFiles, JpegRoundTripIsCloseAndOpaque) {
    auto image = quadrants(64, 48);
    ASSERT_TRUE(saveJpeg(*image, file("a.jpg"), 95));
    auto back = loadImage(file("a.jpg"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 64);
    EXPECT_TRUE(back->opaque());
    // JPEG blurs colours near the seams, so the points lie well inside their quadrants and the
    // tolerance is wider than for PNG.
    EXPECT_TRUE(near(unpack(back->pixel(8, 8)), {255, 0, 0, 255}, 12));
    EXPECT_TRUE(near(unpack(back->pixel(56, 8)), {0, 255, 0, 255}, 12));
    EXPECT_TRUE(near(unpack(back->pixel(8, 40)), {0, 0, 255, 255}, 12));
    EXPECT_TRUE(near(unpack(back->pixel(56, 40)), {255, 255, 255, 255}, 12));  // over white
}

TEST_F(PictureFiles, UnreadableFilesGiveNothing) {
    EXPECT_EQ(loadImage(file("missing.png")), nullptr);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. The name says PNG, so it is the content that must be refused.
    std::ofstream(file("text.png")) << "not a picture at all";
    EXPECT_EQ(loadImage(file("text.png")), nullptr);
    EXPECT_FALSE(saveImage(*quadrants(4, 4), file("a.gif")));
    EXPECT_FALSE(savePng(*quadrants(4, 4), file("no/such/folder/a.png")));
}

TEST_F(PictureFiles, PicturesShowAtTheirSize) {
    auto image = quadrants(64, 64);
    auto p = newPicture(root.get(), image, 300, 300, 200, 200);  // 200..400
    EXPECT_TRUE(near(at(250, 250), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(350, 250), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(250, 350), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(350, 350), {128, 128, 128, 255}));  // half white over black

    auto sheet = std::make_shared<ImageSheet>();
    sheet->image = image;
    // Frames are counted from 1, left to right and then down, so frame 3 of this two by two grid
    // starts the second row.
    sheet->frames = ImageSheet::grid(32, 32, 2, 4);
    p->removeSelf();
    newSheetFrame(root.get(), sheet, 3, 100, 100, 50, 50);  // the blue quadrant
    EXPECT_TRUE(near(at(100, 100), {0, 0, 255, 255}));
    // The frame covers 75 to 125 each way, so this point near its lower left corner shows that the
    // quadrant fills the whole box with no other colour leaking in.
    EXPECT_TRUE(near(at(80, 120), {0, 0, 255, 255}));
}

TEST_F(PictureFiles, PicturesLoadFromTheResourceDirectory) {
    ASSERT_TRUE(savePng(*quadrants(8, 8), file("logo.png")));
    std::string saved = resourceDirectory();
    setResourceDirectory(dir.string());
    auto p = newPicture(root.get(), "logo.png", 100, 100, 80, 80);
    auto again = loadCachedImage("logo.png");
    // Put back before the assertions, because a failed ASSERT leaves the test at once and would
    // pass the temporary folder on to later tests.
    setResourceDirectory(saved);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->image(), again);  // decoded once
    EXPECT_EQ(newPicture(root.get(), "absent.png", 0, 0, 1, 1), nullptr);
}

TEST_F(PictureFiles, AKeptPictureOutlivesItsHolders) {
    ASSERT_TRUE(savePng(*quadrants(8, 8), file("kept.png")));
    std::string saved = resourceDirectory();
    setResourceDirectory(dir.string());
    EXPECT_TRUE(keepCachedImage("kept.png"));
    EXPECT_FALSE(keepCachedImage("absent.png"));
    // Trimming comes after the image was kept and with no handle held here, so the load below
    // succeeds only if keeping protects it from the trim.
    trimImageCache();
    // Nobody holds it and the file is gone: only the kept decode can answer.
    std::filesystem::remove(file("kept.png"));
    ImagePtr again = loadCachedImage("kept.png");
    setResourceDirectory(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), 8);
}

TEST_F(PictureFiles, SavingAGroupKeepsOnlyWhatLiesOnScreen) {
    // A tall phone: the content area overflows the screen sideways.
    renderer = std::make_unique<Renderer>(ContentArea::forScreen(1080, 2340));
    const ContentArea& area = renderer->area();
    auto card = newGroup(root.get());
    // Centred on the visible left edge, so 100 of its 200 units show. At 2340 / 1024, about 2.29
    // pixels a unit, the saved picture should be near 229 by 457 pixels; the 1.5 allows for
    // rounding to whole pixels.
    auto square = newRect(card.get(), area.screenOriginX, 500, 200, 200);  // half off the left edge
    square->setFillColor(Color{1, 0, 0});
    for (const char* name : {"card.png", "card.jpg"}) {
        ASSERT_TRUE(renderer->saveNode(*card, file(name)));
        auto back = loadImage(file(name));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->width(), 100 * area.scale, 1.5) << name;
        EXPECT_NEAR(back->height(), 200 * area.scale, 1.5) << name;
        EXPECT_TRUE(near(unpack(back->pixel(back->width() / 2, back->height() / 2)), {255, 0, 0, 255}, 10));
    }
    // Moves the square wholly past the left edge, which leaves no pixels to save, so saveNode
    // reports failure.
    card->setX(-1000);
    EXPECT_FALSE(renderer->saveNode(*card, file("gone.png")));
}

TEST_F(PictureFiles, CaptureAndTransparentStage) {
    newRect(root.get(), 100, 100, 100, 100)->setFillColor(Color{0, 1, 0});
    renderer->render(*root);
    // The capture starts at 25, so its pixel 40 is stage pixel 65, inside the square that spans 50
    // to 150, while pixel 1 is stage pixel 26, outside it.
    auto shot = renderer->capture(Rect{25, 25, 50, 50});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 50);
    EXPECT_TRUE(near(unpack(shot->pixel(40, 40)), {0, 255, 0, 255}));
    EXPECT_TRUE(near(unpack(shot->pixel(1, 1)), {0, 0, 0, 255}));  // the screen's background

    ASSERT_TRUE(renderer->saveStage(*root, file("stage.png")));
    auto stage = loadImage(file("stage.png"));
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->width(), 768);
    // Where nothing is drawn the saved stage is transparent, unlike the captured frame, which has
    // the black background there.
    EXPECT_EQ(unpack(stage->pixel(10, 10)).a, 0);
    EXPECT_TRUE(near(unpack(stage->pixel(100, 100)), {0, 255, 0, 255}));
}

}  // namespace engine::testing
