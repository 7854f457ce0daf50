#include "engine/text/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <utility>

#include "engine/text/FontRegistry.h"

namespace engine {

namespace {

bool usesColorFont(PangoLayout* layout) {
    bool color = false;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run || !PANGO_IS_FC_FONT(run->item->analysis.font)) continue;
        FcBool isColor = FcFalse;
        FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
        if (FcPatternGetBool(pattern, FC_COLOR, 0, &isColor) == FcResultMatch && isColor) color = true;
    } while (!color && pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return color;
}

}  // namespace

TextLayout::TextLayout(const FontRegistry& fonts, const TextStyle& style)
    : style_(style), generation_(fontsGeneration()) {
    layout_ = pango_layout_new(fonts.context());
    apply(fonts, nullptr);
}

void TextLayout::restyle(const FontRegistry& fonts, const TextStyle& style) {
    if (style == style_) return;
    const TextStyle before = std::exchange(style_, style);
    apply(fonts, &before);
}

void TextLayout::apply(const FontRegistry& fonts, const TextStyle* before) {
    const TextStyle& style = style_;
    if (!before || before->font != style.font || before->size != style.size) {
        PangoFontDescription* description = fonts.describe(style.font, style.size);
        pango_layout_set_font_description(layout_, description);
        pango_font_description_free(description);
    }
    if (!before || before->text != style.text)
        pango_layout_set_text(layout_, style.text.data(), static_cast<int>(style.text.size()));
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout_, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout_, style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                            : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                              : PANGO_ALIGN_LEFT);
    } else {
        pango_layout_set_width(layout_, -1);
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
    }
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    ink_ = {static_cast<double>(ink.x) / PANGO_SCALE, static_cast<double>(ink.y) / PANGO_SCALE,
            static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE};
    inkWidth_ = static_cast<double>(logical.width) / PANGO_SCALE;
    width_ = style.wrapWidth > 0 ? style.wrapWidth : inkWidth_;
    height_ = static_cast<double>(logical.height) / PANGO_SCALE;
    colorGlyphs_ = usesColorFont(layout_);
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
    // Without colour glyphs, drawing in the colour is the same as masking it.
    if (!asMask || !colorGlyphs_) {
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout_);
        return;
    }
    // Glyphs into a group no larger than the text's box (with room for ink that overhangs it), then used as
    // the mask of the colour: colour glyphs lose their own colours.
    cairo_save(cr);
    cairo_rectangle(cr, ink_.x - 1, ink_.y - 1, ink_.width + 2, ink_.height + 2);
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
