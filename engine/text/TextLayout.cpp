#include "engine/text/TextLayout.h"

#include <pango/pangocairo.h>

#include "engine/text/FontRegistry.h"

namespace engine {

TextLayout::TextLayout(const FontRegistry& fonts, const TextStyle& style)
    : style_(style), generation_(fontsGeneration()) {
    layout_ = pango_layout_new(fonts.context());
    PangoFontDescription* description = fonts.describe(style.font, style.size);
    pango_layout_set_font_description(layout_, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout_, style.text.data(), static_cast<int>(style.text.size()));
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout_, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout_, style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                            : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                              : PANGO_ALIGN_LEFT);
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    inkWidth_ = static_cast<double>(logical.width) / PANGO_SCALE;
    width_ = style.wrapWidth > 0 ? style.wrapWidth : inkWidth_;
    height_ = static_cast<double>(logical.height) / PANGO_SCALE;
}

TextLayout::~TextLayout() {
    if (layout_) g_object_unref(layout_);
}

int TextLayout::lineCount() const {
    return pango_layout_get_line_count(layout_);
}

int TextLayout::unknownGlyphs() const {
    return pango_layout_get_unknown_glyphs_count(layout_);
}

void TextLayout::draw(cairo_t* cr, Color color, bool asMask) const {
    if (!asMask) {
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout_);
        return;
    }
    // Glyphs into a group no larger than the text's box (with room for ink that overhangs it), then used as
    // the mask of the colour: colour glyphs lose their own colours.
    cairo_save(cr);
    double margin = style_.size;
    cairo_rectangle(cr, -margin, -margin, width_ + 2 * margin, height_ + 2 * margin);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout_);
    cairo_pattern_t* glyphs = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_mask(cr, glyphs);
    cairo_pattern_destroy(glyphs);
    cairo_restore(cr);
}

}  // namespace engine
