#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include "DrawFixture.h"
#include "engine/image/Resources.h"
#include "engine/text/TextLayout.h"

namespace engine::testing {

using TextDrawing = DrawTest;

const char* const kLong =
    "Una línea bastante larga como para que el texto tenga que partirse en varias filas, sí.";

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
        auto t = newText(root.get(), {"A sentence long enough for two lines, ñ", 384, 300, 400,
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
    TextLayout known(registry, {"Known", "Roboto-Regular.ttf", 30, 0, TextAlign::Left});
    TextLayout unknown(registry, {"Known", "Nope.ttf", 30, 0, TextAlign::Left});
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

// A shadow copy drawn from its text's layout: the same pixels as a copy with a layout of its own, and its own
// measure whenever the two differ (the copy changed alone, or the text moved on and the copy not yet).
TEST_F(TextDrawing, ACopyTakesItsTextsLayoutOnlyWhileTheyAreAlike) {
    const std::string text = std::string(kLong) + " 💪🏽";
    auto drawn = [&](bool shared) {
        root->clear();
        auto copy = newText(root.get(), {text, 384, 402, 300, "Roboto-Regular.ttf", 28, TextAlign::Center});
        auto source = newText(root.get(), {text, 384, 400, 300, "Roboto-Regular.ttf", 28, TextAlign::Center});
        copy->setAsMask(true);
        copy->setColor(Color{0, 0.65});
        if (shared) copy->shareLayoutOf(source);
        renderer->render(*root);
        std::vector<unsigned> pixels;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 768; ++x)
                pixels.push_back(renderer->frame().pixel(x, y));
        return std::pair{pixels, &copy->layout() == &source->layout()};
    };
    const auto [own, ownShared] = drawn(false);
    const auto [shared, wasShared] = drawn(true);
    EXPECT_FALSE(ownShared);
    EXPECT_TRUE(wasShared);
    EXPECT_TRUE(own == shared);

    auto source = newText(root.get(), {kLong, 384, 400, 300, "Roboto-Regular.ttf", 28});
    auto copy = newText(root.get(), {kLong, 384, 400, 300, "Roboto-Regular.ttf", 28});
    copy->shareLayoutOf(source);
    const Size before = copy->size();
    source->setText("Corto");
    source->setFontSize(12);
    EXPECT_EQ(copy->size(), before);  // the text moved on: the copy still has its own place
    EXPECT_NE(&copy->layout(), &source->layout());
    copy->setFontSize(12);
    EXPECT_NE(copy->size(), source->size());  // alike in size only
    copy->setText("Corto");
    EXPECT_EQ(&copy->layout(), &source->layout());
    EXPECT_EQ(copy->size(), source->size());
}

// A long text told too tall from its first lines: whenever its whole height is within the limit the answer
// is that height exactly, and a height cut short is only ever given for a text that really is taller.
// Long texts of five kinds, by name.
std::vector<std::pair<std::string, std::string>> longTexts() {
    auto repeated = [](const std::string& piece, std::size_t bytes) {
        std::string text;
        while (text.size() < bytes)
            text += piece;
        return text;
    };
    return {{"prose", repeated(std::string(kLong) + " ", 3000)},
            {"paragraphs", repeated("Sí se puede.\n\nCada día cuenta, paso a paso.\n", 2500)},
            {"emoji among words", repeated("Ánimo 💪🏽 que hoy es tu día 🌞, ", 3000)},
            {"one endless word", repeated("superación", 2000)},
            {"two directions", repeated("La paz سلام y la calma שלום siempre. ", 3000)}};
}

TEST_F(TextDrawing, AHeightCutShortIsOnlyGivenForATextOverTheLimit) {
    int cutShort = 0;
    for (const auto& [name, text] : longTexts()) {
        for (double size : {9.0, 16.0, 31.0}) {
            auto whole = newText(root.get(), {text, 0, 0, 400, "Roboto-Regular.ttf", size});
            const double height = whole->height();
            for (double share : {0.05, 0.3, 0.7, 0.97, 1.0, 1.5}) {
                auto probe = newText(root.get(), {text, 0, 0, 400, "Roboto-Regular.ttf", size});
                const double limit = height * share;
                const double got = probe->heightWithin(limit);
                if (height <= limit) {
                    EXPECT_EQ(got, height) << name << " at " << size << ", limit " << limit;
                } else {
                    EXPECT_GT(got, limit) << name << " at " << size << ", limit " << limit;
                    if (got != height) ++cutShort;
                }
            }
        }
    }
    EXPECT_GT(cutShort, 20);  // most texts over their limit were told from their first lines
}

// What a layout tells of the same text at a larger size is a height that text does reach there, and near
// enough to it a step or two of the fit above to spare a layout; nothing is told of a smaller size.
TEST_F(TextDrawing, ALayoutBoundsTheHeightOfItsTextAtLargerSizes) {
    for (const auto& [name, text] : longTexts()) {
        for (const char* font : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
            for (double size : {7.0, 10.0, 16.0}) {
                const TextLayout laid(fonts(), {text, font, size, 400, TextAlign::Center});
                EXPECT_EQ(laid.heightAtLeast(size - 1), 0) << name;
                for (double larger : {size, size + 1, size * 1.25, size * 2, size * 4}) {
                    const TextStyle style{text, font, larger, 400, TextAlign::Center};
                    const double height = TextLayout(fonts(), style).height();
                    const double atLeast = laid.heightAtLeast(larger);
                    EXPECT_LE(atLeast, height) << name << " " << font << " from " << size << " at " << larger;
                    if (larger <= size * 1.25) {
                        EXPECT_GT(atLeast, 0.45 * height) << name << " " << font << " from " << size;
                    }
                }
            }
        }
    }
}

// The file of the font the first glyphs of a layout come from.
std::string firstFontFile(const TextLayout& layout) {
    PangoLayoutIter* it = pango_layout_get_iter(layout.pango());
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    std::string file;
    if (run && PANGO_IS_FC_FONT(run->item->analysis.font)) {
        FcChar8* path = nullptr;
        FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
        if (FcPatternGetString(pattern, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
    }
    pango_layout_iter_free(it);
    return file;
}

// The app's own registry over the resource directory (the fonts the asset pipeline made, or the system's
// Roboto when they are not there yet).
TEST(AppFonts, EveryNameTheAppUsesResolvesAndHasItsGlyphs) {
    auto registry = FontRegistry::createDefault(resourceDirectory());
    for (const char* name :
         {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Italic.ttf", "Roboto-Italic"}) {
        EXPECT_TRUE(registry->has(name)) << name;
    }
    for (const auto& name : registry->names()) {
        TextLayout layout(*registry,
                          {"Ñandú, pingüino, ¿qué? ¡Sí! àéíóú 0123 ⭐", name, 20, 0, TextAlign::Left});
        EXPECT_EQ(layout.unknownGlyphs(), 0) << name;
        EXPECT_GT(layout.width(), 0) << name;
        EXPECT_EQ(firstFontFile(layout), registry->fileOf(name)) << name;  // its own face, not a look-alike
    }
}

}  // namespace engine::testing
