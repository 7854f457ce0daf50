#include "engine/render/Blend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace engine {
namespace {

// A picture of random premultiplied pixels: two rows in three wholly opaque, the others transparent at
// their start and then opaque at about `opaqueShare` of their pixels and of any alpha elsewhere (0 and 255
// included), so that whole opaque rows, runs of four opaque or transparent pixels and single pixels are all
// laid.
std::unique_ptr<Image> randomPicture(int w, int h, std::mt19937& rng, double opaqueShare) {
    auto image = std::make_unique<Image>(w, h);
    cairo_surface_t* s = image->surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::uniform_int_distribution<int> byte(0, 255);
    std::bernoulli_distribution opaque(opaqueShare);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const bool mixed = y % 3 == 1;
            const unsigned a = !mixed || opaque(rng) ? 255u : static_cast<unsigned>(byte(rng));
            auto channel = [&] { return a == 0 ? 0u : static_cast<unsigned>(byte(rng)) % (a + 1); };
            row[x] = mixed && x < 5 ? 0u : a << 24 | channel() << 16 | channel() << 8 | channel();
        }
    }
    cairo_surface_mark_dirty(s);
    return image;
}

std::vector<std::uint32_t> pixelsOf(const Image& image) {
    cairo_surface_t* s = image.surface();
    cairo_surface_flush(s);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.pixel(x, y));
    return out;
}

void copyInto(const Image& from, Image& to) {
    cairo_t* cr = cairo_create(to.surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// What the renderer did before: the background painted, then each picture faded on with cairo, clipped to
// the area.
void paintWithCairo(Image& target, const BlendArea& area, const double* background,
                    const std::vector<BlendPicture>& pictures) {
    cairo_t* cr = cairo_create(target.surface());
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    if (background) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, background[0], background[1], background[2], background[3]);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    for (const BlendPicture& p : pictures) {
        cairo_set_source_surface(cr, p.image->surface(), p.x, p.y);
        cairo_paint_with_alpha(cr, p.alpha);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target.surface());
}

TEST(Blend, LaysPicturesOnWithTheBytesCairoPaintsAtEveryStrength) {
    std::mt19937 rng(7);
    constexpr int kW = 37, kH = 9;  // not a multiple of four pixels a row
    const auto start = randomPicture(kW, kH, rng, 0.3);
    const auto outgoing = randomPicture(kW + 3, kH + 2, rng, 0.9);
    const auto incoming = randomPicture(kW, kH, rng, 0.5);
    const double black[] = {0, 0, 0, 1}, grey[] = {0.3, 0.55, 0.8, 0.6};
    const std::vector<std::uint8_t> outgoingRows = opaqueRows(*outgoing),
                                    incomingRows = opaqueRows(*incoming);
    struct Case {
        const double* background;
        BlendArea area;
        bool rowsKnown;
    };
    const std::vector<Case> cases = {
        {black, {0, 0, kW, kH}, true},    // a whole cross-fade frame over an opaque background
        {black, {0, 0, kW, kH}, false},   // the same, the opaque rows found while laying
        {grey, {3, 1, 30, 7}, true},      // a part of it, over a translucent one
        {nullptr, {1, 2, 33, 5}, false},  // over what the target holds
    };
    // Every strength a fade can take, the ends and the values just inside them included.
    std::vector<double> alphas{0, 1e-4, 0.5 / 255, 1.0 / 255, 0.5, 254.5 / 255, 1 - 1e-4, 1};
    for (int i = 0; i <= 60; ++i)
        alphas.push_back(i / 60.0);
    for (const Case& c : cases) {
        for (const double alpha : alphas) {
            std::vector<BlendPicture> pictures = {{outgoing.get(), -2, -1, 1 - alpha},
                                                  {incoming.get(), 0, 0, alpha}};
            if (c.rowsKnown) pictures[0].opaqueRows = outgoingRows, pictures[1].opaqueRows = incomingRows;
            Image want(kW, kH), got(kW, kH);
            copyInto(*start, want);
            copyInto(*start, got);
            paintWithCairo(want, c.area, c.background, pictures);
            std::optional<std::uint32_t> base;
            if (c.background)
                base = storedPixel(c.background[0], c.background[1], c.background[2], c.background[3]);
            ASSERT_TRUE(blendPictures(got.surface(), c.area, base, pictures));
            ASSERT_EQ(pixelsOf(got), pixelsOf(want)) << "alpha " << alpha << ", area at " << c.area.x;
            // One picture alone, and three, take the other paths.
            for (const std::size_t n : {1, 3}) {
                std::vector<BlendPicture> some(pictures.begin(),
                                               pictures.begin() + std::min<std::size_t>(n, 2));
                if (n == 3) some.push_back({outgoing.get(), -1, -2, alpha / 2});
                copyInto(*start, want);
                copyInto(*start, got);
                paintWithCairo(want, c.area, c.background, some);
                ASSERT_TRUE(blendPictures(got.surface(), c.area, base, some));
                ASSERT_EQ(pixelsOf(got), pixelsOf(want)) << n << " pictures, alpha " << alpha;
            }
        }
    }
}

TEST(Blend, RefusesWhatItCannotLayExactly) {
    std::mt19937 rng(3);
    const auto small = randomPicture(8, 8, rng, 1);
    Image target(16, 16);
    const std::vector<BlendPicture> picture = {{small.get(), 0, 0, 0.5}};
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 16, 16);
    EXPECT_FALSE(blendPictures(a8, {0, 0, 8, 8}, std::nullopt, picture));
    cairo_surface_destroy(a8);
    EXPECT_FALSE(blendPictures(target.surface(), {0, 0, 9, 8}, std::nullopt, picture));    // not covered
    EXPECT_FALSE(blendPictures(target.surface(), {10, 10, 8, 8}, std::nullopt, picture));  // off the target
    EXPECT_EQ(pixelsOf(target), std::vector<std::uint32_t>(16 * 16, 0u));
}

}  // namespace
}  // namespace engine
