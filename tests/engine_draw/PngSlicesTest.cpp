// PNG files decoded a few rows at a time give what a whole decode gives, byte for byte, and fail where it
// fails; a decode left half done is finished by the first picture that needs it.
#include "engine/image/PngSlices.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/Resources.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

struct PngShape {
    int colour = PNG_COLOR_TYPE_RGB_ALPHA;
    int interlace = PNG_INTERLACE_NONE;
    double gamma = 0;                // written as a gAMA chunk when set
    bool transparentColour = false;  // RGB: a tRNS chunk naming the first pixel's colour
};

// A picture of noise, some of it translucent or wholly transparent, written with libpng as `shape` says.
void writeNoisePng(const std::string& path, int width, int height, PngShape shape) {
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, shape.colour, shape.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (shape.gamma > 0) png_set_gAMA(png, info, shape.gamma);
    const int channels = png_get_channels(png, info);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * channels);
    unsigned seed = 12345;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        pixels[i] = static_cast<unsigned char>(seed >> 16);
        // Every fourth alpha value opaque, some wholly transparent.
        const bool alpha = (shape.colour & PNG_COLOR_MASK_ALPHA) && i % channels == channels - 1u;
        if (alpha && (seed >> 8) % 4 == 0) pixels[i] = 255;
        if (alpha && (seed >> 8) % 7 == 0) pixels[i] = 0;
    }
    if (shape.transparentColour) {
        png_color_16 colour{};
        colour.red = pixels[0], colour.green = pixels[1], colour.blue = pixels[2];
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(pixels.data() + static_cast<std::size_t>(y) * width * channels);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

::testing::AssertionResult samePictures(const std::shared_ptr<const Image>& a,
                                        const std::shared_ptr<const Image>& b) {
    if (!a || !b) return ::testing::AssertionFailure() << "a picture is missing";
    if (a->width() != b->width() || a->height() != b->height())
        return ::testing::AssertionFailure() << "sizes differ";
    if (a->opaque() != b->opaque()) return ::testing::AssertionFailure() << "opacity differs";
    cairo_surface_flush(a->surface());
    cairo_surface_flush(b->surface());
    for (int y = 0; y < a->height(); ++y) {
        const unsigned char* ra =
            cairo_image_surface_get_data(a->surface()) + y * cairo_image_surface_get_stride(a->surface());
        const unsigned char* rb =
            cairo_image_surface_get_data(b->surface()) + y * cairo_image_surface_get_stride(b->surface());
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a->width()) * 4) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    }
    return ::testing::AssertionSuccess();
}

class PngSlicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("png_slices_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(PngSlicesTest, SlicedDecodesEqualTheWholeDecodeAndFailWhereItFails) {
    constexpr int kWidth = 37, kHeight = 23, kRowsPerSlice = 5;
    writeNoisePng(file("rgba.png"), kWidth, kHeight, {});
    const std::vector<char> rgba = bytesOf(file("rgba.png"));
    ASSERT_GT(rgba.size(), 200u);
    // The first IDAT chunk's data begins after the signature, IHDR (25 bytes) and the chunk's own 8.
    std::vector<char> flipped = rgba;
    flipped[8 + 25 + 8 + 40] ^= 0x5a;
    writeBytes(file("flipped.png"), flipped);
    writeBytes(file("half.png"), std::vector<char>(rgba.begin(), rgba.begin() + rgba.size() / 2));
    writeBytes(file("no-end.png"), std::vector<char>(rgba.begin(), rgba.end() - 12));
    writeBytes(file("signature-only.png"), std::vector<char>(rgba.begin(), rgba.begin() + 8));
    writeBytes(file("empty.png"), {});

    writeNoisePng(file("rgb.png"), kWidth, kHeight, {.colour = PNG_COLOR_TYPE_RGB});
    writeNoisePng(file("one-row.png"), kWidth, 1, {});
    writeNoisePng(file("srgb-gamma.png"), kWidth, kHeight, {.gamma = 1 / 2.2});
    writeNoisePng(file("gamma.png"), kWidth, kHeight, {.gamma = 1 / 1.6});
    writeNoisePng(file("grey-alpha.png"), kWidth, kHeight, {.colour = PNG_COLOR_TYPE_GRAY_ALPHA});
    writeNoisePng(file("rgb-transparent.png"), kWidth, kHeight,
                  {.colour = PNG_COLOR_TYPE_RGB, .transparentColour = true});
    writeNoisePng(file("interlaced.png"), kWidth, kHeight, {.interlace = PNG_INTERLACE_ADAM7});

    struct Case {
        const char* name;
        bool decodes;
        int slices;  // steps until the decode stops: 1 when decoded whole
    };
    // The file and its header, then the slices of rows.
    const int rowSlices = 1 + (kHeight + kRowsPerSlice - 1) / kRowsPerSlice;
    for (const Case& c : std::vector<Case>{
             {"rgba.png", true, rowSlices},
             {"rgb.png", true, rowSlices},
             {"one-row.png", true, 2},
             {"srgb-gamma.png", true, rowSlices},
             {"gamma.png", true, 1},
             {"grey-alpha.png", true, 1},
             {"rgb-transparent.png", true, 1},
             {"interlaced.png", true, 1},
             {"flipped.png", false, 2},
             {"half.png", false, rowSlices / 2 + 2},
             {"no-end.png", true, rowSlices},
             {"signature-only.png", false, 1},
             {"empty.png", false, 1},
             {"missing.png", false, 1},
         }) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Image> whole = loadImage(file(c.name));
        PngSlices sliced(file(c.name));
        int slices = 1;
        while (sliced.step(kWidth * kRowsPerSlice) == PngSlices::Progress::More)
            ++slices;
        EXPECT_LE(slices, c.slices);
        EXPECT_GE(slices, c.decodes ? c.slices : 1);
        EXPECT_EQ(whole != nullptr, c.decodes);
        if (c.decodes) {
            EXPECT_EQ(sliced.progress(), PngSlices::Progress::Done);
            EXPECT_TRUE(samePictures(sliced.image(), whole));
        } else {
            EXPECT_EQ(sliced.progress(), PngSlices::Progress::Failed);
            EXPECT_EQ(sliced.image(), nullptr);
        }
        EXPECT_NE(sliced.step(1), PngSlices::Progress::More);
    }
}

TEST_F(PngSlicesTest, ACachedPictureAskedForMidwayIsFinishedAtOnce) {
    writeNoisePng(file("sheet.png"), 41, 30, {});
    const std::shared_ptr<Image> whole = loadImage(file("sheet.png"));
    const std::string saved = resourceDirectory();
    setResourceDirectory(dir.string());

    std::function<bool()> step = keepCachedImageInSlices("sheet.png", 41 * 4);
    EXPECT_TRUE(step());
    EXPECT_TRUE(step());
    EXPECT_FALSE(imageCached("sheet.png"));
    // The same decode goes on for a second caller instead of starting again.
    std::function<bool()> again = keepCachedImageInSlices("sheet.png", 41 * 4);
    EXPECT_TRUE(again());
    const ImagePtr now = loadCachedImage("sheet.png");
    EXPECT_TRUE(samePictures(now, whole));
    EXPECT_FALSE(step());
    EXPECT_FALSE(again());
    // Kept for the run: nobody holds it and the file is gone, and the cache still answers.
    fs::remove(file("sheet.png"));
    trimImageCache();
    EXPECT_EQ(loadCachedImage("sheet.png").get(), now.get());
    EXPECT_FALSE(keepCachedImageInSlices("sheet.png")());

    // Asked for before its first step, the decode is done whole, not left at its header.
    writeNoisePng(file("unstarted.png"), 41, 30, {});
    std::function<bool()> unstarted = keepCachedImageInSlices("unstarted.png", 41 * 4);
    EXPECT_TRUE(samePictures(loadCachedImage("unstarted.png"), loadImage(file("unstarted.png"))));
    EXPECT_FALSE(unstarted());
    PngSlices direct(file("unstarted.png"));
    EXPECT_EQ(direct.finish(), PngSlices::Progress::Done);

    // Stepped to the end, the decode lands in the same cache entry.
    writeNoisePng(file("other.png"), 41, 30, {.colour = PNG_COLOR_TYPE_RGB});
    std::function<bool()> other = keepCachedImageInSlices("other.png", 41 * 7);
    int steps = 1;
    while (other())
        ++steps;
    EXPECT_EQ(steps, 1 + 5);
    EXPECT_TRUE(imageCached("other.png"));
    EXPECT_TRUE(samePictures(loadCachedImage("other.png"), loadImage(file("other.png"))));

    // A file that cannot be decoded stops at once and leaves nothing cached.
    writeBytes(file("broken.png"), {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 'x'});
    EXPECT_FALSE(keepCachedImageInSlices("broken.png")());
    EXPECT_FALSE(imageCached("broken.png"));
    setResourceDirectory(saved);
}

}  // namespace
}  // namespace engine::testing
