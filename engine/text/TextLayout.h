#pragma once
// A laid-out text: the one Pango layout that both measures and draws it.

#include <string>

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

    // Draws with the box's top-left at the current point (0, 0) of `cr`, in `color`; with asMask the glyphs
    // (colour ones included) are used as a mask for `color`.
    void draw(cairo_t* cr, Color color, bool asMask) const;

  private:
    // Sets the Pango layout to the style (only what differs from `before`, when given) and measures it.
    void apply(const FontRegistry& fonts, const TextStyle* before);

    TextStyle style_;
    unsigned generation_;
    PangoLayout* layout_ = nullptr;
    double width_ = 0, height_ = 0, inkWidth_ = 0;
    Rect ink_;
    bool colorGlyphs_ = false;
};

}  // namespace engine
