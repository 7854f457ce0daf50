#include "engine/display/Text.h"

#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace engine {

Text::Text() = default;
Text::~Text() = default;

const TextLayout& Text::layout() const {
    TextStyle style{text_, font_, fontSize_, wrapWidth_, align_};
    if (!layout_ || layout_->generation() != fontsGeneration()) {
        layout_ = std::make_unique<TextLayout>(fonts(), style);
    } else {
        // A new size or text is set in the same layout: fitting a text tries many.
        layout_->restyle(fonts(), style);
    }
    return *layout_;
}

double Text::heightWithin(double limit) const {
    const TextStyle style{text_, font_, fontSize_, wrapWidth_, align_};
    const bool laidOut = layout_ && layout_->generation() == fontsGeneration() && layout_->style() == style;
    if (!laidOut) {
        if (const std::optional<double> over = heightOverLimit(fonts(), style, limit)) return *over;
    }
    return layout().height();
}

Size Text::size() const {
    const TextLayout& l = layout();
    return {l.width(), l.height()};
}

Rect Text::drawnBounds() const {
    Rect box = localBounds();
    const Rect& ink = layout().inkBounds();
    return box.united({box.x + ink.x, box.y + ink.y, ink.width, ink.height});
}

double Text::property(std::string_view name) const {
    if (name == "fontSize") return fontSize_;
    return Node::property(name);
}

void Text::setProperty(std::string_view name, double value) {
    if (name == "fontSize") return setFontSize(value);
    if (name == "width") return setWrapWidth(value);
    Node::setProperty(name, value);
}

void Text::releaseResources() {
    layout_.reset();
    Node::releaseResources();
}

}  // namespace engine
