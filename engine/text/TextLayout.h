#pragma once
// A laid-out text: the one Pango layout that both measures and draws it.

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Text.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace engine {

class FontRegistry;

struct TextStyle {
    std::string text{};
    std::string font{};
    double size = 16;
    double wrapWidth = 0;  // 0: single line
    TextAlign align = TextAlign::Left;
    bool operator==(const TextStyle&) const = default;
};

// Whether a wrapped text is taller than `limit`, told from its first lines when they are enough: lines are
// broken one after another, so the lines of the text's beginning are its own first lines. A height over
// `limit` (a guess of the whole text's height, never below what the first lines reach) when they tell;
// nothing when only the whole text can (unwrapped texts, texts within the limit or about as tall), and then
// it is for the caller to lay the text out. Lays out in the registry's scratch layout.
std::optional<double> heightOverLimit(const FontRegistry& fonts, const TextStyle& style, double limit);

class TextLayout {
  public:
    TextLayout(const FontRegistry& fonts, const TextStyle& style);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const TextStyle& style() const { return style_; }
    // Lays the text out again in another style, in the same Pango layout (what did not change is kept).
    void restyle(const FontRegistry& fonts, const TextStyle& style);
    unsigned generation() const { return generation_; }
    // Width (the wrap width when wrapping, else the text's own) and height, in content units.
    double width() const { return width_; }
    double height() const { return height_; }
    // Width of the widest line as set.
    double inkWidth() const { return inkWidth_; }
    // Where glyphs actually reach, relative to the box's top-left (script faces overhang their box).
    const Rect& inkBounds() const { return ink_; }
    int lineCount() const;
    // Whether some glyphs come from a colour font (emoji), which ignores the text colour.
    bool hasColorGlyphs() const { return colorGlyphs_; }
    // Glyphs no loaded font has (shown as boxes).
    int unknownGlyphs() const;
    PangoLayout* pango() const { return layout_; }

    // A height the same text, in the same face, width and alignment, is sure to reach at `size` (at least the
    // layout's own): 0 when nothing can be told. Nothing is hinted, so every glyph widens with the size; the
    // lines at `size` hold the glyphs that are not spaces, and no line is lower than the lowest face in it.
    double heightAtLeast(double size) const;

    // Draws with the box's top-left at the current point (0, 0) of `cr`, in `color`; with asMask the glyphs
    // (colour ones included) are used as a mask for `color`.
    void draw(cairo_t* cr, Color color, bool asMask) const;

  private:
    // Sets the Pango layout to the style (only what differs from `before`, when given) and measures it.
    void apply(const FontRegistry& fonts, const TextStyle* before);

    // What heightAtLeast needs of the glyphs as laid out, in Pango units (worked out on first use).
    struct Paragraph {
        double notSpaces = 0;  // the width of its glyphs that are not spaces
        int glyphs = 0;
        int lines = 0;
    };
    struct GlyphSums {
        std::vector<Paragraph> paragraphs;
        double widestCluster = 0;  // the widest cluster: a line may hold it alone, wider than the width
        double lowestRun = 0;      // the lowest face's height
    };
    const GlyphSums& glyphSums() const;

    TextStyle style_;
    unsigned generation_;
    mutable std::optional<GlyphSums> sums_;
    PangoLayout* layout_ = nullptr;
    double width_ = 0, height_ = 0, inkWidth_ = 0;
    Rect ink_;
    bool colorGlyphs_ = false;
};

}  // namespace engine
