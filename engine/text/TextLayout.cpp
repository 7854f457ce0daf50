#include "engine/text/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>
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

// Sets a layout's font, wrap width and alignment to the style's (only what differs from `before`, when
// given); the text is the caller's to set.
void setFontAndWidth(PangoLayout* layout, const FontRegistry& fonts, const TextStyle& style,
                     const TextStyle* before) {
    if (!before || before->font != style.font || before->size != style.size) {
        PangoFontDescription* description = fonts.describe(style.font, style.size);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
    }
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                           : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                             : PANGO_ALIGN_LEFT);
    } else {
        pango_layout_set_width(layout, -1);
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    }
}

// The largest index not past `index` that starts a character.
std::size_t characterStart(const std::string& text, std::size_t index) {
    index = std::min(index, text.size());
    while (index > 0 && index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80)
        --index;
    return index;
}

}  // namespace

std::optional<double> heightOverLimit(const FontRegistry& fonts, const TextStyle& style, double limit) {
    const std::string& text = style.text;
    if (style.wrapWidth <= 0 || style.size <= 0 || limit < 0) return std::nullopt;
    // A first guess of how much text fills `limit`: lines 1.1 sizes apart, a character 0.45 sizes wide, a
    // twentieth more bytes than characters, and the two unsettled lines; when that falls short, the next
    // try is sized by what the settled lines held.
    const double bytesPerLine = 1.05 * style.wrapWidth / (0.45 * style.size);
    double take = (limit / (1.1 * style.size) + 3) * bytesPerLine;
    PangoLayout* layout = fonts.scratchLayout();
    setFontAndWidth(layout, fonts, style, nullptr);
    // A beginning of the text almost as long as the text costs almost what the whole does.
    while (take < 0.9 * static_cast<double>(text.size())) {
        const std::size_t cut = characterStart(text, static_cast<std::size_t>(take));
        pango_layout_set_text(layout, text.data(), static_cast<int>(cut));
        const int count = pango_layout_get_line_count(layout);
        double bottom = 0;
        int settledEnd = 0;
        if (count >= 3) {
            // Lines are broken one after another, so the beginning's lines are the whole text's, except the
            // last two, which may end elsewhere once the rest follows.
            PangoLayoutIter* it = pango_layout_get_iter(layout);
            for (int i = 0; i < count - 3; ++i)
                pango_layout_iter_next_line(it);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            pango_layout_iter_next_line(it);
            settledEnd = pango_layout_iter_get_line_readonly(it)->start_index;
            pango_layout_iter_free(it);
            bottom = static_cast<double>(logical.y + logical.height) / PANGO_SCALE;
        }
        if (bottom > limit && settledEnd > 0) {
            // The whole text's height, guessed from the share of it the settled lines hold.
            return std::max(bottom, bottom * static_cast<double>(text.size()) / settledEnd);
        }
        const double next = bottom > 0 ? 1.1 * settledEnd * limit / bottom + 3 * bytesPerLine : 0;
        take = std::max(1.25 * take, next);
    }
    return std::nullopt;
}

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
    setFontAndWidth(layout_, fonts, style, before);
    if (!before || before->text != style.text)
        pango_layout_set_text(layout_, style.text.data(), static_cast<int>(style.text.size()));
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    ink_ = {static_cast<double>(ink.x) / PANGO_SCALE, static_cast<double>(ink.y) / PANGO_SCALE,
            static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE};
    inkWidth_ = static_cast<double>(logical.width) / PANGO_SCALE;
    width_ = style.wrapWidth > 0 ? style.wrapWidth : inkWidth_;
    height_ = static_cast<double>(logical.height) / PANGO_SCALE;
    colorGlyphs_ = usesColorFont(layout_);
    sums_.reset();
}

const TextLayout::GlyphSums& TextLayout::glyphSums() const {
    if (sums_) return *sums_;
    GlyphSums sums;
    sums.lowestRun = -1;
    const char* text = pango_layout_get_text(layout_);
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    const PangoLayoutLine* line = nullptr;
    do {
        const PangoLayoutLine* at = pango_layout_iter_get_line_readonly(it);
        if (at != line) {
            line = at;
            if (line->is_paragraph_start || sums.paragraphs.empty()) sums.paragraphs.emplace_back();
            ++sums.paragraphs.back().lines;
        }
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run) continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(it, nullptr, &logical);
        if (sums.lowestRun < 0 || logical.height < sums.lowestRun) sums.lowestRun = logical.height;
        Paragraph& paragraph = sums.paragraphs.back();
        const PangoGlyphString* glyphs = run->glyphs;
        const char* itemText = text + run->item->offset;
        double cluster = 0;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            if (i > 0 && glyphs->log_clusters[i] != glyphs->log_clusters[i - 1]) cluster = 0;
            const int width = glyphs->glyphs[i].geometry.width;
            cluster += width;
            sums.widestCluster = std::max(sums.widestCluster, std::abs(cluster));
            if (!g_unichar_isspace(g_utf8_get_char(itemText + glyphs->log_clusters[i])))
                paragraph.notSpaces += width;
        }
        paragraph.glyphs += glyphs->num_glyphs;
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    sums.lowestRun = std::max(0.0, sums.lowestRun);
    return *(sums_ = std::move(sums));
}

double TextLayout::heightAtLeast(double size) const {
    if (style_.wrapWidth <= 0 || style_.size <= 0 || size < style_.size) return 0;
    const GlyphSums& sums = glyphSums();
    const double scale = size / style_.size;
    const double em = size * PANGO_SCALE;
    const double width = static_cast<int>(style_.wrapWidth * PANGO_SCALE);
    // A cluster wider than the width is set on a line of its own, past the width.
    if (sums.widestCluster * scale + 2 * em > width) return 0;
    // Each glyph's advance scales with the size but for rounding to a Pango unit at either size; the glyphs
    // next to a line's ends may be shaped otherwise than within the line (kerning, joined forms), which is
    // allowed for with an em at each end of every line of either size. So every line at `size` holds at
    // most the width of glyphs that are not spaces, two ems more, and a paragraph with glyphs has a line.
    double lines = 0;
    for (const Paragraph& p : sums.paragraphs) {
        if (p.glyphs == 0) continue;
        const double notSpaces =
            p.notSpaces * scale * (1 - 1e-4) - 2 * (1 + scale) * p.glyphs - 2 * em * p.lines;
        lines += std::max(1.0, std::ceil(notSpaces / (width + 2 * em)));
    }
    return lines * std::max(0.0, sums.lowestRun * scale * (1 - 1e-4) - 2) / PANGO_SCALE;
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
