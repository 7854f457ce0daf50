/*
 * Measures a text through one of two layouts: its own, built on demand, or that of a source text
 * while both are styled alike. The measuring methods try sharedLayout() first; size() and
 * drawnBounds() then try the numbers kept from the last sharing, and lay the text out themselves
 * only when those are stale. Layouts and kept numbers carry the fonts' generation, so neither is
 * used once that has changed.
 */
#include "engine/display/Text.h"

#include <algorithm>

#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct Text::SharedMeasure {
    TextStyle style;
    unsigned generation = 0;
    Size size;
    Rect ink;
};

Text::Text() = default;
Text::~Text() = default;

// Colour and asMask_ are not compared, so a shadow in another colour still matches its source.
bool Text::styledAs(const TextStyle& style) const {
    return style.size == fontSize_ && style.wrapWidth == wrapWidth_ && style.align == align_ &&
           style.font == font_ && style.text == text_;
}

bool Text::styledAs(const Text& other) const {
    return other.fontSize_ == fontSize_ && other.wrapWidth_ == wrapWidth_ && other.align_ == align_ &&
           other.font_ == font_ && other.text_ == text_;
}

void Text::shareLayoutOf(const std::shared_ptr<const Text>& source) {
    // A text cannot be its own source: sharedLayout() would reset layout_ while still holding a
    // reference to that same layout.
    layoutSource_ = source.get() == this ? std::shared_ptr<const Text>() : source;
    sharedMeasure_.reset();
}

const TextLayout* Text::sharedLayout() const {
    const std::shared_ptr<const Text> source = layoutSource_.lock();
    if (!source || !styledAs(*source)) return nullptr;
    // Calls ownLayout() rather than layout(), since two alike texts naming each other as source
    // would otherwise recurse without end.
    const TextLayout& shared = source->ownLayout();
    layout_.reset();
    if (!sharedMeasure_) sharedMeasure_ = std::make_unique<SharedMeasure>();
    if (sharedMeasure_->generation != shared.generation() || !styledAs(sharedMeasure_->style)) {
        *sharedMeasure_ = {
            shared.style(), shared.generation(), {shared.width(), shared.height()}, shared.inkBounds()};
    }
    // The layout still belongs to the source, so the pointer must not be kept past a change or the
    // end of the source.
    return &shared;
}

const Text::SharedMeasure* Text::keptMeasure() const {
    if (sharedMeasure_ && sharedMeasure_->generation == fontsGeneration() && styledAs(sharedMeasure_->style))
        return sharedMeasure_.get();
    return nullptr;
}

const TextLayout& Text::ownLayout() const {
    TextStyle style{text_, font_, fontSize_, wrapWidth_, align_};
    // After a change of generation the layout is built anew, not restyled.
    if (!layout_ || layout_->generation() != fontsGeneration()) {
        layout_ = std::make_unique<TextLayout>(fonts(), style);
    } else {
        // A new size or text is set in the same layout: fitting a text tries many.
        layout_->restyle(fonts(), style);
    }
    return *layout_;
}

const TextLayout& Text::layout() const {
    if (const TextLayout* shared = sharedLayout()) return *shared;
    return ownLayout();
}

double Text::heightWithin(double limit) const {
    if (const TextLayout* shared = sharedLayout()) return shared->height();
    const TextStyle style{text_, font_, fontSize_, wrapWidth_, align_};
    const bool laidOut = layout_ && layout_->generation() == fontsGeneration() && layout_->style() == style;
    if (!laidOut) {
        // Laid out at a smaller size, the same text may already be known too tall at this one.
        const TextStyle* laid = layout_ ? &layout_->style() : nullptr;
        if (laid && layout_->generation() == fontsGeneration() && laid->size < fontSize_ &&
            laid->wrapWidth == wrapWidth_ && laid->align == align_ && laid->font == font_ &&
            laid->text == text_) {
            const double atLeast = layout_->heightAtLeast(fontSize_);
            if (atLeast > limit) {
                // The height goes with the square of the size, a guess that guides the fit's search.
                const double scale = fontSize_ / laid->size;
                // Laid out at size 20 with height 50, a text asked about at size 30 gives 50 * 1.5
                // * 1.5 = 112.5. Taking the larger of this and atLeast keeps the answer over the
                // limit even when the guess falls below it.
                return std::max(atLeast, layout_->height() * scale * scale);
            }
        }
        if (const std::optional<double> over = heightOverLimit(fonts(), style, limit)) return *over;
    }
    return layout().height();
}

Size Text::size() const {
    if (const TextLayout* shared = sharedLayout()) return {shared->width(), shared->height()};
    if (const SharedMeasure* kept = keptMeasure()) return kept->size;
    const TextLayout& l = layout();
    return {l.width(), l.height()};
}

Rect Text::drawnBounds() const {
    Rect box = localBounds();
    // When sharedLayout() succeeds it has also brought sharedMeasure_ up to date, so the ink can
    // be read from there.
    const SharedMeasure* kept = sharedLayout() ? sharedMeasure_.get() : keptMeasure();
    const Rect& ink = kept ? kept->ink : layout().inkBounds();
    return box.united({box.x + ink.x, box.y + ink.y, ink.width, ink.height});
}

double Text::property(std::string_view name) const {
    if (name == "fontSize") return fontSize_;
    return Node::property(name);
}

void Text::setProperty(std::string_view name, double value) {
    if (name == "fontSize") return setFontSize(value);
    // Setting "width" changes the wrap width, but reading it goes to Node::property().
    if (name == "width") return setWrapWidth(value);
    Node::setProperty(name, value);
}

void Text::releaseResources() {
    layout_.reset();
    sharedMeasure_.reset();
    Node::releaseResources();
}

}  // namespace engine
