// The pipeline's rules on small inputs: text colours, contrast, the treatment curve, resampling, tables.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "Contrast.h"
#include "Pictures.h"
#include "Raster.h"
#include "Table.h"
#include "TextStyles.h"

using namespace assets;

TEST(QuoteColours, FollowTheViewersStyleTables) {
    struct Case {
        int item;
        double r, g, b, opacity;
        bool dark;
        QuoteShadow shadow;
    };
    for (const Case& c : {
             Case{82, 69 / 255.0, 11 / 255.0, 103 / 255.0, 1, true, QuoteShadow::white},
             Case{16, 21 / 255.0, 14 / 255.0, 87 / 255.0, 1, true, QuoteShadow::white},
             Case{15, 0, 47 / 255.0, 41 / 255.0, 1, true, QuoteShadow::white},
             Case{2, 0.01, 0.01, 0.01, 0.87, true, QuoteShadow::white},
             Case{1, 1, 1, 1, 1, false, QuoteShadow::black},
             Case{4, 1, 1, 1, 1, false, QuoteShadow::none},
             Case{140, 1, 1, 1, 1, false, QuoteShadow::none},
             Case{152, 1, 1, 1, 1, false, QuoteShadow::none},
         }) {
        const QuoteColour q = quoteColourFor(c.item);
        EXPECT_NEAR(q.r, c.r, 1e-9) << c.item;
        EXPECT_NEAR(q.g, c.g, 1e-9) << c.item;
        EXPECT_NEAR(q.b, c.b, 1e-9) << c.item;
        EXPECT_DOUBLE_EQ(q.opacity, c.opacity) << c.item;
        EXPECT_EQ(q.dark, c.dark) << c.item;
        EXPECT_EQ(quoteShadowFor(c.item), c.shadow) << c.item;
    }
    int darkOrTinted = 0;
    for (int n = 1; n <= kPictureCount; ++n)
        darkOrTinted += quoteColourFor(n).dark;
    EXPECT_EQ(darkOrTinted, 42);
}

TEST(Contrast, UsesTheWcagFormula) {
    EXPECT_NEAR(relativeLuminance(1, 1, 1), 1, 1e-12);
    EXPECT_NEAR(relativeLuminance(0, 0, 0), 0, 1e-12);
    EXPECT_NEAR(contrastRatio(1, 0), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(0, 1), 21, 1e-9);
    // Mid grey 0.5 (sRGB) has luminance 0.214 and gives white text 4.0.
    EXPECT_NEAR(contrastRatio(1, relativeLuminance(0.5, 0.5, 0.5)), 3.98, 0.01);
    // A partly transparent dark text shows some of the picture through it.
    const QuoteColour dark = quoteColourFor(2);
    EXPECT_NEAR(shownTextLuminance(dark, 0.5), 0.13 * 0.5 + 0.87 * relativeLuminance(0.01, 0.01, 0.01), 1e-9);
}

TEST(Contrast, MeasuresOnlyTheCentralArea) {
    Raster r(100, 100);  // black, with a white frame outside the text area
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (x < 5 || x >= 95 || y < 15 || y >= 85) std::fill_n(r.pixel(x, y), 3, 1.0f);
        }
    }
    EXPECT_NEAR(meanLuminance(r), 0, 1e-9);
    // One white block among dark ones is the brightest part, whatever the mean says. Blocks start at the
    // area's corner, (8, 20) here.
    for (int y = 20; y < 30; ++y) {
        for (int x = 8; x < 18; ++x)
            std::fill_n(r.pixel(x, y), 3, 1.0f);
    }
    EXPECT_NEAR(blockLuminanceAt(r, 1, 10), 1, 1e-3);
    EXPECT_NEAR(blockLuminanceAt(r, 0, 10), 0, 1e-3);
}

TEST(Treatment, LiftsOrDimsMoreAsItGrows) {
    Raster base(8, 8);
    for (size_t i = 0; i < base.rgb.size(); ++i)
        base.rgb[i] = static_cast<float>(i % 17) / 16;
    for (bool lift : {true, false}) {
        double previous = meanLuminance(base, {0, 0, 1, 1});
        Raster same = base;
        treatPicture(same, lift, 0);
        EXPECT_EQ(same.rgb, base.rgb);
        for (double t : {0.1, 0.3, 0.5, 0.7, 0.9, 1.0}) {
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
    const Raster shrunk = resampleSquare(checker, 0, 0, 64, 8);
    for (float v : shrunk.rgb)
        EXPECT_NEAR(v, 0.5f, 0.02f);
}

TEST(Tables, SkipCommentsAndLineColumnsUp) {
    std::vector<TableRow> rows;
    ASSERT_TRUE(readTable(TEST_DATA_DIR "/table.tsv", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b c", "d"}));
    EXPECT_EQ(rows[1].line, 5);
    EXPECT_FALSE(readTable(TEST_DATA_DIR "/no-such-table.tsv", rows));
}

TEST(Tables, PictureTableMustNumberEveryPictureOnce) {
    const std::string path = testing::TempDir() + "/pictures.tsv";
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
    for (auto [skip, twice] : {std::pair{7, 0}, std::pair{0, 7}, std::pair{7, 8}}) {
        write(skip, twice);
        crops.clear();
        EXPECT_FALSE(readPictureCrops(path, crops)) << skip << " " << twice;
    }
}

TEST(Tables, NeighbouringPicturesComeFromDifferentSources) {
    std::map<std::string, PictureSource> sources;
    std::vector<PictureCrop> crops;
    ASSERT_TRUE(readPictureSources(ASSET_TABLES "/sources.tsv", sources));
    ASSERT_TRUE(readPictureCrops(ASSET_TABLES "/pictures.tsv", crops));
    std::set<std::tuple<std::string, double, double, double>> distinct;
    for (size_t i = 0; i < crops.size(); ++i) {
        EXPECT_TRUE(sources.count(crops[i].source)) << crops[i].number;
        EXPECT_TRUE(
            distinct.insert({crops[i].source, crops[i].centreX, crops[i].centreY, crops[i].size}).second)
            << "picture " << crops[i].number << " repeats another crop";
        if (i > 0) {
            EXPECT_NE(crops[i].source, crops[i - 1].source) << "pictures " << i << " and " << i + 1;
        }
    }
}
