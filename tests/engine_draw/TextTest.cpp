#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "engine/text/TextLayout.h"

namespace engine::testing {

using TextDrawing = DrawTest;

const char* const kLong =
    "La vida es aquello que te va sucediendo mientras estás ocupado haciendo otros planes.";

// Columns of the box [x0, x1) on rows [y0, y1) where anything is drawn.
std::pair<int, int> inkColumns(Renderer& r, int x0, int x1, int y0, int y1) {
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            if ((r.frame().pixel(x, y) & 0xff) > 64) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(TextDrawing, WrapsAtItsWidth) {
    auto one = newText(root.get(), {kLong, 384, 100, 0, "Roboto-Regular.ttf", 24});
    auto wrapped = newText(root.get(), {kLong, 384, 400, 200, "Roboto-Regular.ttf", 24});
    EXPECT_EQ(one->layout().lineCount(), 1);
    EXPECT_GT(one->width(), 400);
    EXPECT_EQ(wrapped->width(), 200);
    EXPECT_GT(wrapped->layout().lineCount(), 3);
    EXPECT_LE(wrapped->layout().inkWidth(), 200);
    EXPECT_NEAR(wrapped->height(), one->height() * wrapped->layout().lineCount(), 1);
    // Twice the size, twice the measure: nothing is hinted to whole pixels.
    auto big = newText(root.get(), {kLong, 384, 100, 0, "Roboto-Regular.ttf", 48});
    EXPECT_NEAR(big->width(), 2 * one->width(), 0.01);
}

TEST_F(TextDrawing, AlignsWithinItsWidth) {
    struct Case {
        TextAlign align;
        bool touchesLeft, touchesRight;
    };
    for (const auto& c : std::vector<Case>{{TextAlign::Left, true, false},
                                           {TextAlign::Right, false, true},
                                           {TextAlign::Center, false, false}}) {
        root->clear();
        // Box from 184 to 584; a short last line shows where lines go.
        auto t = newText(root.get(), {"Una frase que ocupa dos líneas del todo, sí", 384, 300, 400,
                                      "Roboto-Regular.ttf", 28, c.align});
        renderer->render(*root);
        Rect b = t->contentBounds();
        int lastLineTop = static_cast<int>(b.yMax() - t->height() / t->layout().lineCount());
        auto [first, last] = inkColumns(*renderer, 184, 584, lastLineTop, static_cast<int>(b.yMax()));
        ASSERT_GE(first, 0);
        EXPECT_EQ(first < 184 + 8, c.touchesLeft) << first;
        EXPECT_EQ(last > 584 - 8, c.touchesRight) << last;
        if (c.align == TextAlign::Center) {
            EXPECT_NEAR((first + last) / 2.0, 384, 4);
        }
    }
}

TEST_F(TextDrawing, EveryRegisteredFontHasItsGlyphs) {
    FontRegistry& registry = fonts();
    ASSERT_FALSE(registry.names().empty());
    for (const auto& name : registry.names()) {
        TextLayout layout(registry, {"Ñandú, pingüino, ¿qué? ¡Sí! àéíóú 0123 ⭐ ❤️", name,
                                     20, 0, TextAlign::Left});
        EXPECT_EQ(layout.unknownGlyphs(), 0) << name;
    }
}

TEST_F(TextDrawing, UnknownFontFallsBackToTheRegularFace) {
    FontRegistry& registry = fonts();
    EXPECT_TRUE(registry.has("Roboto-Regular"));     // bare name
    EXPECT_TRUE(registry.has("Roboto-Medium.ttf"));  // file name
    EXPECT_FALSE(registry.has("Nope.ttf"));
    TextLayout known(registry, {"Brioluz", "Roboto-Regular.ttf", 30, 0, TextAlign::Left});
    TextLayout unknown(registry, {"Brioluz", "Nope.ttf", 30, 0, TextAlign::Left});
    EXPECT_EQ(unknown.width(), known.width());
    EXPECT_EQ(unknown.unknownGlyphs(), 0);
}

TEST_F(TextDrawing, EmojiScaleWithTheTextAndTheirMaskedShadowTakesTheTextColour) {
    auto star = newText(root.get(), {"⭐", 300, 300, 0, "Roboto-Regular.ttf", 80});
    EXPECT_GT(star->width(), 60);  // the bitmap glyph is scaled to the size, not kept at its own
    EXPECT_LT(star->width(), 130);
    Rgba lit = at(300, 300);
    EXPECT_GT(lit.r, 200);  // a yellow star
    EXPECT_GT(lit.g, 150);
    EXPECT_LT(lit.b, 120);
    star->setAsMask(true);
    star->setColor(Color{0, 0, 1});
    EXPECT_TRUE(near(at(300, 300), {0, 0, 255, 255}, 8));
}

TEST_F(TextDrawing, LayoutIsRebuiltOnlyWhenItsInputsChange) {
    auto t = newText(root.get(), {"Hola", 100, 100, 0, "Roboto-Regular.ttf", 20});
    const TextLayout* first = &t->layout();
    t->setX(200);
    t->setColor(Color{0.5});
    EXPECT_EQ(&t->layout(), first);
    double w = t->width();
    t->setText("Hola mundo");
    EXPECT_GT(t->width(), w);
}

}  // namespace engine::testing
