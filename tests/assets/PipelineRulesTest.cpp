// The pipeline's rules on small inputs: text colours, contrast, the reading rules, the treatment curve,
// resampling, tables, and the pictures step on a few made-up sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "AtomicWrite.h"
#include "Contrast.h"
#include "ImageCodecs.h"
#include "Pictures.h"
#include "Raster.h"
#include "Table.h"
#include "TextStyles.h"

using namespace assets;

// Checks the asset pipeline's rules on inputs small enough to work out by hand, then on a short
// run of the pictures step. The parts build on one another: an item's number gives its text
// colour, the colour and a raster give three contrast figures, and the figures are held against
// the reading rules. makePictures joins these with the crops and sources that the table tests
// read. The tests share no state, and those that write files do so under the test framework's
// temporary folder.
TEST(QuoteColours, FollowTheViewersStyleTables) {
    struct Case {
        int item;
        double r, g, b, opacity, authorOpacity;
        bool dark;
        QuoteShadow shadow;
    };
    // Items 4 and 140 have the same white text as item 1 but no shadow, so the shadow cannot be
    // worked out from the colour alone.
    for (const Case& c : {
             Case{82, 69 / 255.0, 11 / 255.0, 103 / 255.0, 1, 0.7, true, QuoteShadow::white},
             Case{16, 21 / 255.0, 14 / 255.0, 87 / 255.0, 1, 0.54, true, QuoteShadow::white},
             Case{15, 0, 47 / 255.0, 41 / 255.0, 1, 0.7, true, QuoteShadow::white},
             Case{2, 0.01, 0.01, 0.01, 0.87, 0.54, true, QuoteShadow::white},
             Case{1, 1, 1, 1, 1, 0.7, false, QuoteShadow::black},
             Case{4, 1, 1, 1, 1, 0.7, false, QuoteShadow::none},
             Case{140, 1, 1, 1, 1, 0.7, false, QuoteShadow::none},
             Case{152, 1, 1, 1, 1, 0.7, false, QuoteShadow::black},
         }) {
        const QuoteColour q = quoteColourFor(c.item);
        EXPECT_NEAR(q.r, c.r, 1e-9) << c.item;
        EXPECT_NEAR(q.g, c.g, 1e-9) << c.item;
        EXPECT_NEAR(q.b, c.b, 1e-9) << c.item;
        EXPECT_DOUBLE_EQ(q.opacity, c.opacity) << c.item;
        EXPECT_DOUBLE_EQ(q.authorOpacity, c.authorOpacity) << c.item;
        EXPECT_EQ(q.dark, c.dark) << c.item;
        EXPECT_EQ(quoteShadowFor(c.item), c.shadow) << c.item;
    }
    // Eight cases cannot name every item, so the total over all pictures guards the rest: an item
    // that slips from dark to white text changes the 42.
    int darkOrTinted = 0;
    for (int n = 1; n <= kPictureCount; ++n)
        darkOrTinted += quoteColourFor(n).dark;
    EXPECT_EQ(darkOrTinted, 42);
}

TEST(Contrast, UsesTheWcagFormula) {
    EXPECT_NEAR(relativeLuminance(1, 1, 1), 1, 1e-12);
    EXPECT_NEAR(relativeLuminance(0, 0, 0), 0, 1e-12);
    // The formula is (lighter + 0.05) / (darker + 0.05), here 1.05 / 0.05 = 21, the highest ratio
    // there is. Both orders give it, so a caller need not know which of the two is lighter.
    EXPECT_NEAR(contrastRatio(1, 0), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(0, 1), 21, 1e-9);
    // Mid grey 0.5 (sRGB) has luminance 0.214 and gives white text 4.0.
    EXPECT_NEAR(contrastRatio(1, relativeLuminance(0.5, 0.5, 0.5)), 3.98, 0.01);
    // Text at part opacity blends with the picture in sRGB, as the screen draws it: white at half opacity
    // over black shows as sRGB grey 0.5, not as half of white's luminance.
    const QuoteColour white = quoteColourFor(1);
    EXPECT_NEAR(shownTextLuminance(white, 0.5, 0), relativeLuminance(0.5, 0.5, 0.5), 1e-9);
    // At full opacity nothing of the picture shows through, so its 0.3 has no effect.
    EXPECT_NEAR(shownTextLuminance(white, 1, 0.3), 1, 1e-9);
    EXPECT_NEAR(srgbOfLuminance(relativeLuminance(0.7, 0.7, 0.7)), 0.7, 1e-9);
}

TEST(Contrast, MeasuresOnlyTheCentralArea) {
    Raster r(100, 100);  // black, with a white frame outside the text area
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (x < 5 || x >= 95 || y < 15 || y >= 85) std::fill_n(r.pixel(x, y), 3, 1.0f);
        }
    }
    // The tolerance lets no frame pixel in: a single white one among at most 10,000 would raise
    // the mean to 0.0001 or more.
    EXPECT_NEAR(meanLuminance(r), 0, 1e-9);
    // One white block among dark ones is the brightest part, whatever the mean says. Blocks start at the
    // area's corner, (8, 20) here.
    for (int y = 20; y < 30; ++y) {
        for (int x = 8; x < 18; ++x)
            std::fill_n(r.pixel(x, y), 3, 1.0f);
    }
    // The white square is 10 by 10 and starts on the area's corner, so it fills exactly one block.
    // Asking at 1 gives the brightest block and at 0 the darkest. Moved by a few pixels, the
    // square would be shared among blocks and none would reach 1.
    EXPECT_NEAR(blockLuminanceAt(r, 1, 10), 1, 1e-3);
    EXPECT_NEAR(blockLuminanceAt(r, 0, 10), 0, 1e-3);
}

namespace {

// The level is an sRGB value, the same in all three channels. A caller that thinks in luminance
// converts it first with srgbOfLuminance.
Raster flat(int side, double srgb) {
    Raster r(side, side);
    std::fill(r.rgb.begin(), r.rgb.end(), static_cast<float>(srgb));
    return r;
}

}  // namespace

// Three figures are compared with three limits, and a picture passes when all of them hold. The
// bright band fails on the quote's tenth alone and the light grey on the author line alone, so
// neither check can be dropped unnoticed.
TEST(ReadingRules, QuoteMeanQuoteTenthAndAuthorEachDecide) {
    struct Case {
        const char* what;
        int item;
        double greyLuminance;  // the picture, flat
        bool band;             // a white band across the top of the text area
        bool quote, quotePart, author;
    };
    for (const Case& c : {
             // On a flat picture the mean and the worst part are the same, so both quote figures
             // agree. White on 0.25 gives 1.05 / 0.30 = 3.5, which is too little for the whole
             // quote but enough for its tenth: the limit for the tenth is the lower one.
             Case{"white on a dark picture", 1, 0.05, false, true, true, true},
             Case{"white on mid grey", 1, 0.25, false, false, true, false},
             Case{"white over a bright band", 1, 0.03, true, true, false, true},
             // Between these two levels the dark quote reads but its author line at 0.54 does not.
             Case{"dark text on light grey", 2, 0.23, false, true, true, false},
             Case{"dark text on a light picture", 2, 0.6, false, true, true, true},
             Case{"dark text on dark grey", 2, 0.1, false, false, false, false},
         }) {
        // Rasters hold sRGB values while the cases give luminance. Without the conversion a 0.25
        // would be drawn as a much darker grey, of luminance about 0.05.
        Raster r = flat(150, srgbOfLuminance(c.greyLuminance));
        // A ninth is a little more than a tenth, so the worst tenth lies wholly in the white and
        // fails. The mean rises only to about 0.03 * 8/9 + 1/9 = 0.14, and 1.05 / 0.19 = 5.5 still
        // passes for the quote as a whole.
        if (c.band) {
            // Rows 30 to 40 of 150: one row of the text area's blocks, a ninth of them.
            for (int y = 30; y < 40; ++y)
                std::fill_n(r.pixel(0, y), 150 * 3, 1.0f);
        }
        const Readability got = readabilityOf(r, quoteColourFor(c.item));
        EXPECT_EQ(got.quote >= kQuoteContrast, c.quote) << c.what << ": " << got.quote;
        EXPECT_EQ(got.quotePart >= kQuotePartContrast, c.quotePart) << c.what << ": " << got.quotePart;
        EXPECT_EQ(got.author >= kAuthorContrast, c.author) << c.what << ": " << got.author;
        EXPECT_EQ(meetsReadingRules(got), c.quote && c.quotePart && c.author) << c.what;
    }
}

TEST(Treatment, LiftsOrDimsMoreAsItGrows) {
    Raster base(8, 8);
    // The values run from 0 to 1 in steps of 1/16. As 17 is not a multiple of 3, every channel
    // gets every level.
    for (size_t i = 0; i < base.rgb.size(); ++i)
        base.rgb[i] = static_cast<float>(i % 17) / 16;
    for (bool lift : {true, false}) {
        // The area {0, 0, 1, 1} is the whole picture, in place of the central text area measured
        // by default.
        double previous = meanLuminance(base, {0, 0, 1, 1});
        // Strength 0 must give back exactly the same floats, so a picture that needs no treatment
        // is not altered even by rounding.
        Raster same = base;
        treatPicture(same, lift, 0);
        EXPECT_EQ(same.rgb, base.rgb);
        for (double t : {0.1, 0.3, 0.5, 0.7, 0.9, 1.0}) {
            // Each strength starts again from the untreated base, so the means compare the
            // strengths themselves and not treatments piled on one another.
            Raster r = base;
            treatPicture(r, lift, t);
            const double now = meanLuminance(r, {0, 0, 1, 1});
            if (lift) {
                EXPECT_GT(now, previous) << t;
            } else {
                EXPECT_LT(now, previous) << t;
            }
            previous = now;
        }
        // At full strength a lifted picture is white and a dimmed one nearly black.
        EXPECT_NEAR(previous, lift ? 1.0 : 0.0, lift ? 1e-6 : 0.01);
    }
}

TEST(Resampling, KeepsFlatColourAndAveragesDetail) {
    // The crop starts at x = 5 with side 30, so it ends at 35 and stays within the 40 by 30
    // picture. A flat input shows whether the filter's weights add up to one, at the borders too.
    Image8 flat{40, 30, std::vector<uint8_t>(40 * 30 * 3, 200)};
    const Raster square = resampleSquare(flat, 5, 0, 30, 12);
    ASSERT_EQ(square.width, 12);
    for (float v : square.rgb)
        EXPECT_NEAR(v, 200 / 255.0f, 1e-5);
    Image8 checker{64, 64, std::vector<uint8_t>(64 * 64 * 3)};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            std::fill_n(&checker.rgb[(y * 64 + x) * 3], 3, (x + y) % 2 ? 255 : 0);
    }
    // Each result pixel stands for 8 by 8 source pixels, half of them white, hence 0.5; picking
    // single pixels would give 0 or 1. The averaging is done on sRGB values: in linear light the
    // same mix would come out near 0.74.
    const Raster shrunk = resampleSquare(checker, 0, 0, 64, 8);
    for (float v : shrunk.rgb)
        EXPECT_NEAR(v, 0.5f, 0.02f);
}

TEST(Resampling, RepeatsATextureToTheWantedSide) {
    Image8 tile{2, 1, {10, 20, 30, 40, 50, 60}};
    // Whole tiles are laid until both sides reach at least 3, so the 2 by 1 tile becomes 4 wide
    // and 3 high. It is not cut at 3, which keeps the pattern complete.
    const Image8 big = repeatTile(tile, 3);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big.rgb[(y * 4 + x) * 3], x % 2 ? 40 : 10) << x << "," << y;
    }
}

TEST(Tables, SkipCommentsAndLineColumnsUp) {
    std::vector<TableRow> rows;
    ASSERT_TRUE(readTable(TEST_DATA_DIR "/table.tsv", rows));
    ASSERT_EQ(rows.size(), 2u);
    // The cell "b c" shows that a single space does not end a column.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b c", "d"}));
    // The line number counts the skipped lines too, so it points to the row's place in the file.
    EXPECT_EQ(rows[1].line, 5);
    EXPECT_FALSE(readTable(TEST_DATA_DIR "/no-such-table.tsv", rows));
}

TEST(Tables, PictureTableMustNumberEveryPictureOnce) {
    const std::string path = testing::TempDir() + "/pictures.tsv";
    // Writes a full table without the number skip and with the number twice doubled. Numbers start
    // at 1, so 0 leaves that change out.
    auto write = [&](int skip, int twice) {
        std::ofstream out(path);
        for (int n = 1; n <= kPictureCount; ++n) {
            if (n != skip) out << n << "\tsrc\t0.5\t0.5\t1\n";
            if (n == twice) out << n << "\tsrc\t0.5\t0.5\t1\n";
        }
    };
    std::vector<PictureCrop> crops;
    write(0, 0);
    EXPECT_TRUE(readPictureCrops(path, crops));
    EXPECT_EQ(crops.size(), static_cast<size_t>(kPictureCount));
    // The last pair matters most: with 7 missing and 8 doubled the table has the right number of
    // rows, so counting them would not be enough.
    for (auto [skip, twice] : {std::pair{7, 0}, std::pair{0, 7}, std::pair{7, 8}}) {
        write(skip, twice);
        crops.clear();
        EXPECT_FALSE(readPictureCrops(path, crops)) << skip << " " << twice;
    }
}

TEST(Tables, EveryPictureHasASourceOfItsOwn) {
    std::map<std::string, PictureSource> sources;
    std::vector<PictureCrop> crops;
    ASSERT_TRUE(readPictureSources(ASSET_TABLES "/sources.tsv", sources));
    ASSERT_TRUE(readPictureCrops(ASSET_TABLES "/pictures.tsv", crops));
    // insert reports through second whether the value was new. The first loop finds two pictures
    // with one source key, the second finds two keys that lead to the same file.
    std::set<std::string> used, files;
    for (const PictureCrop& c : crops) {
        EXPECT_TRUE(sources.count(c.source)) << c.number;
        EXPECT_TRUE(used.insert(c.source).second) << "picture " << c.number << " reuses " << c.source;
    }
    for (const auto& [key, s] : sources)
        EXPECT_TRUE(files.insert(s.package + "/" + s.path).second) << key << " names another key's file";
}

namespace {

// A made-up source picture: a vertical ramp between two sRGB levels with a little texture, as a JPEG.
void writeSource(const std::string& path, int width, int height, double top, double bottom) {
    Raster r(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The texture term runs from -0.03 to 0.03, so the levels used below stay between 0.07
            // and 0.98 and nothing is clipped. The ramp divides by height - 1 to reach bottom on
            // the last row, so the height must be at least 2.
            const double v = top + (bottom - top) * y / (height - 1) + 0.03 * ((x * 7 + y * 3) % 5 - 2) / 2;
            std::fill_n(r.pixel(x, y), 3, static_cast<float>(v));
        }
    }
    const auto jpeg = encodeJpeg(r, 90);
    ASSERT_TRUE(jpeg);
    ASSERT_TRUE(writeFileAtomically(path, *jpeg));
}

std::string bytesOf(const std::string& path) {
    std::string bytes;
    readWholeFile(path, bytes);
    return bytes;
}

}  // namespace

TEST(PicturesStep, WritesTheSameFilesOnAnyNumberOfThreadsAndRefusesAPictureThatCannotRead) {
    const std::string root = testing::TempDir() + "/pictures-step";
    std::filesystem::remove_all(root);
    writeSource(root + "/pkg/dark.jpg", 400, 300, 0.10, 0.35);
    writeSource(root + "/pkg/light.jpg", 300, 500, 0.95, 0.80);
    writeSource(root + "/pkg/tile.jpg", 64, 48, 0.20, 0.25);
    writeSource(root + "/pkg/grey.jpg", 200, 200, 0.75, 0.75);
    // The package is made up by hand from a name, a version and a root folder; a source's path is
    // taken from that root.
    const std::map<std::string, DebianPackage> packages{{"pkg", {"pkg", "1", root + "/pkg"}}};
    std::map<std::string, PictureSource> sources;
    for (const char* key : {"dark", "light", "tile", "grey"}) {
        sources[key] = {key, "pkg", std::string(key) + ".jpg",
                        key == std::string("tile") ? "texture" : "photo"};
    }
    // Pictures 1 and 4 take white text, 2 dark text, 3 white text over the repeated texture.
    const std::vector<PictureCrop> crops{{1, "dark", 0.3, 0.5, 1},
                                         {2, "light", 0.5, 0.4, 0.8},
                                         {3, "tile", 0.5, 0.5, 1},
                                         {4, "dark", 0.8, 0.7, 0.6}};
    std::vector<std::vector<PictureResult>> results(2);
    for (int threads : {1, 3}) {
        const std::string out = root + "/out" + std::to_string(threads);
        // The run on one thread goes to results[0], the run on three to results[1].
        ASSERT_TRUE(makePictures(crops, sources, packages, out, threads, results[threads == 3])) << threads;
    }
    for (const PictureCrop& c : crops) {
        const std::string name = "/assets/img" + std::to_string(c.number) + ".jpg";
        const std::string one = bytesOf(root + "/out1" + name);
        // Checked before the comparison, because two files that are both missing would compare as
        // equal.
        EXPECT_FALSE(one.empty()) << name;
        EXPECT_EQ(one, bytesOf(root + "/out3" + name)) << name;
        // The distance of c from the start of crops is its index: results keep the order of the
        // crops, whichever thread made them.
        const PictureResult& r = results[0][&c - crops.data()];
        EXPECT_TRUE(meetsReadingRules(r.after)) << name;
        EXPECT_LE(r.treatment, kMaxTreatment) << name;
        EXPECT_EQ(r.thumb.width, 150) << name;
    }
    // Mid-light grey under white text would need far more than a gentle curve: the step fails.
    std::vector<PictureResult> failed;
    // A level of 0.75 has a luminance of about 0.52, so white text starts at 1.05 / 0.57 = 1.8,
    // far below the quote's limit.
    EXPECT_FALSE(makePictures({{1, "grey", 0.5, 0.5, 1}}, sources, packages, root + "/grey", 2, failed));
    EXPECT_FALSE(std::filesystem::exists(root + "/grey/assets/img1.jpg"));
}
