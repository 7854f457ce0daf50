// What the build's pipeline made: every name the app asks for is there, and each kind of file is sound.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AtomicWrite.h"
#include "Contrast.h"
#include "FontCoverage.h"
#include "Fonts.h"
#include "ImageCodecs.h"
#include "Manifest.h"
#include "Pictures.h"
#include "Readability.h"
#include "TextStyles.h"
#include "content/BackgroundStyles.h"
#include "content/ThumbSheets.h"

using namespace assets;
namespace fs = std::filesystem;

namespace {

// Reads back the resource directory that the pipeline has filled and holds it against the tables
// it was made from and the layouts in the app's code. Pictures are decoded and measured with the
// pipeline's own contrast rules, thumbnail sheets are compared with the pictures by colour, and
// fonts are opened to see which characters they lack. The tests make no input of their own, so the
// pipeline must have run first. The last test runs it once more and expects it to find nothing to
// do.
const std::string kResources = ASSET_RESOURCES;

// Gives no value when the file cannot be read, so callers assert on the result before they use it.
std::optional<Image8> picture(int n) {
    std::string bytes;
    if (!readWholeFile(kResources + "/assets/img" + std::to_string(n) + ".jpg", bytes)) return std::nullopt;
    return decodeJpeg(bytes);
}

}  // namespace

TEST(Resources, EveryManifestFileExists) {
    std::vector<ManifestEntry> manifest;
    ASSERT_TRUE(readManifest(ASSET_TABLES "/manifest.tsv", manifest));
    // Files of another pipeline are checked once that pipeline is part of the build.
    std::vector<ManifestEntry> built;
    for (const ManifestEntry& e : manifest) {
        if (fs::exists(std::string(ASSET_TOOLS) + "/" + e.maker + "/CMakeLists.txt")) built.push_back(e);
    }
    // Without a lower bound, a wrong tools path would leave the list empty and the loop below
    // would pass without checking a file.
    EXPECT_GT(built.size(), 200u);
    for (const std::string& missing : missingFiles(built, kResources))
        ADD_FAILURE() << "missing " << missing;
}

TEST(Resources, TheViewersPicturesAreInTheManifest) {
    std::vector<ManifestEntry> manifest;
    ASSERT_TRUE(readManifest(ASSET_TABLES "/manifest.tsv", manifest));
    auto listed = [&](const std::string& path) {
        return std::any_of(manifest.begin(), manifest.end(), [&](const auto& e) { return e.path == path; });
    };
    int pictures = 0;
    for (int n = 1; n <= brioluz::kBackgroundItems; ++n) {
        const auto item = brioluz::backgroundItem(n);
        ASSERT_TRUE(item) << n;
        // An item may have no picture file. Such items are left out of the count, which must then
        // equal the pipeline's own number of pictures.
        if (item->picture.empty()) continue;
        ++pictures;
        EXPECT_TRUE(listed(item->picture)) << item->picture;
    }
    EXPECT_EQ(pictures, kPictureCount);
    for (const auto& sheet : brioluz::thumbSheets())
        EXPECT_TRUE(listed(std::string(sheet.file))) << sheet.file;
}

TEST(Resources, PicturesAreSquareAndMeetTheReadingRules) {
    // A contrast ratio cannot go above 21, so the first picture replaces these starting values.
    Readability lowest{100, 100, 100};
    for (int n = 1; n <= kPictureCount; ++n) {
        const auto image = picture(n);
        ASSERT_TRUE(image) << n;
        EXPECT_EQ(image->width, 1080) << n;
        EXPECT_EQ(image->height, 1080) << n;
        // The side stays as it is; the call serves to turn the decoded bytes into the float raster
        // that readabilityOf takes. Measuring the finished JPEG means that losses from compression
        // count too.
        const Raster shown = resampleSquare(*image, 0, 0, image->width, image->width);
        const Readability r = readabilityOf(shown, quoteColourFor(n));
        EXPECT_GE(r.quote, kQuoteContrast) << "img" << n;
        EXPECT_GE(r.quotePart, kQuotePartContrast) << "img" << n;
        EXPECT_GE(r.author, kAuthorContrast) << "img" << n;
        lowest = {std::min(lowest.quote, r.quote), std::min(lowest.quotePart, r.quotePart),
                  std::min(lowest.author, r.author)};
    }
    std::cout << "lowest contrast: quote " << lowest.quote << ", its tenth " << lowest.quotePart
              << ", author " << lowest.author << "\n";
}

TEST(Resources, SheetsShowEachPictureInItsFrame) {
    std::array<cairo_surface_t*, 3> sheets{};
    for (size_t s = 0; s < sheets.size(); ++s) {
        const auto& layout = brioluz::thumbSheets()[s];
        sheets[s] =
            cairo_image_surface_create_from_png((kResources + "/" + std::string(layout.file)).c_str());
        // cairo returns a surface object even when the file cannot be read, so the status has to
        // be checked, not the pointer.
        ASSERT_EQ(cairo_surface_status(sheets[s]), CAIRO_STATUS_SUCCESS) << layout.file;
        EXPECT_EQ(cairo_image_surface_get_width(sheets[s]), layout.width) << layout.file;
        EXPECT_EQ(cairo_image_surface_get_height(sheets[s]), layout.height) << layout.file;
    }
    // The frame's mean colour is the picture's mean colour: a frame holding another picture shows.
    for (int n : {1, 2, 7, 9, 10, 59, 60, 94, 95, 99, 100, 134}) {
        const auto frame = brioluz::thumbFrame(n);
        const auto image = picture(n);
        ASSERT_TRUE(frame && image) << n;
        cairo_surface_t* sheet = sheets[frame->sheet];
        const unsigned char* data = cairo_image_surface_get_data(sheet);
        const int stride = cairo_image_surface_get_stride(sheet);
        std::array<double, 3> inFrame{}, inPicture{};
        for (int y = 0; y < brioluz::kThumbSide; ++y) {
            // The stride is in bytes and may be more than four times the width, so the row is
            // found in bytes before the pointer is read as 32-bit pixels.
            const auto* row =
                reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(frame->y + y) * stride);
            for (int x = 0; x < brioluz::kThumbSide; ++x) {
                const uint32_t p = row[frame->x + x];
                // Colours in a cairo surface are premultiplied by alpha. With alpha at 255 they
                // equal the plain colours, which the comparison with the JPEG needs.
                EXPECT_EQ(p >> 24, 0xffu);
                // The shift takes red from bit 16, green from bit 8 and blue from bit 0, the same
                // order as the bytes in image->rgb.
                for (int c = 0; c < 3; ++c)
                    inFrame[c] += (p >> (16 - 8 * c) & 0xff) / 255.0;
            }
        }
        for (size_t i = 0; i < image->rgb.size(); ++i)
            inPicture[i % 3] += image->rgb[i] / 255.0;
        for (int c = 0; c < 3; ++c) {
            // Both sums become means per pixel, over 150 by 150 in the frame and 1080 by 1080 in
            // the picture. The tolerance of 0.02 is about five of 255 levels, room for resampling
            // and compression.
            EXPECT_NEAR(inFrame[c] / (150.0 * 150), inPicture[c] / (1080.0 * 1080), 0.02) << "item " << n;
        }
    }
    for (cairo_surface_t* s : sheets)
        cairo_surface_destroy(s);
}

TEST(Resources, EveryFontNameMapsToAFontWithTheSpanishAlphabet) {
    std::vector<FontEntry> fonts;
    ASSERT_TRUE(readFontTable(ASSET_TABLES "/fonts.tsv", fonts));
    std::string text;
    ASSERT_TRUE(readWholeFile(kResources + "/assets/fonts/fontNames.json", text));
    const auto table = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(table.is_discarded());
    // The viewer's font cycle, and the faces the screens name.
    std::vector<std::string> used(brioluz::fontsTable().begin(), brioluz::fontsTable().end());
    for (const char* screen :
         {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Italic.ttf", "Roboto-Regular", "Roboto-Medium",
          "Roboto-Italic", "Lato-Regular.ttf", "Sansita-Italic"}) {
        used.push_back(screen);
    }
    for (const std::string& name : used) {
        ASSERT_TRUE(table["names"].contains(name)) << name;
        // An empty file name would leave just the fonts folder, which is not a regular file, so
        // that fails as well.
        EXPECT_TRUE(fs::is_regular_file(kResources + "/assets/fonts/" + table["names"].value(name, "")))
            << name;
    }
    // The other direction: each font of the source table must have been written, have every
    // character asked of it, and be reached by all the names listed for it.
    for (const FontEntry& f : fonts) {
        const FontFace face = inspectFont(kResources + "/assets/fonts/" + f.file);
        EXPECT_TRUE(face.readable) << f.file;
        EXPECT_TRUE(face.missing.empty()) << f.file << " lacks " << face.missing.size() << " characters";
        for (const std::string& name : f.appNames)
            EXPECT_EQ(table["names"].value(name, ""), f.file) << name;
    }
}

TEST(Resources, DefaultOwnQuotesAreAnEmptyList) {
    std::string text;
    ASSERT_TRUE(readWholeFile(kResources + "/assets/json/myQuotes.json", text));
    const auto list = nlohmann::json::parse(text, nullptr, false);
    // Text that does not parse gives a discarded value, which is not an array, so a broken file
    // fails here.
    EXPECT_TRUE(list.is_array());
    EXPECT_TRUE(list.empty());
}

TEST(Resources, ASecondRunWithNothingChangedDoesNothing) {
    const auto before = fs::last_write_time(kResources + "/assets/img1.jpg");
    // Error output is joined to the normal output, so a single warning is enough to break the
    // exact comparison below.
    const std::string command = std::string("'") + ASSET_PIPELINE + "' --out '" + kResources + "' --cache '" +
                                ASSET_CACHE + "' --tables '" + ASSET_TABLES + "' --npm '" + ASSET_TABLES +
                                "/node_modules' 2>&1";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_TRUE(run);
    std::string output;
    char buffer[256];
    // The output is read to its end before pclose, so the pipeline is never left writing to a
    // closed pipe.
    while (fgets(buffer, sizeof buffer, run))
        output += buffer;
    EXPECT_EQ(pclose(run), 0) << output;
    EXPECT_EQ(output, "assets: up to date\n");
    // The unchanged time shows that the picture was not written again, which equal bytes alone
    // could not tell.
    EXPECT_EQ(fs::last_write_time(kResources + "/assets/img1.jpg"), before);
}
