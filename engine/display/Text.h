#pragma once
// Text, single-line or wrapped at a width, in a font given by its logical name. Its size is measured with
// the very layout that draws it (engine/text/TextLayout.h).

#include <memory>
#include <string>

#include "engine/display/Node.h"

namespace engine {

class TextLayout;

enum class TextAlign { Left, Center, Right };

class Text : public Node {
public:
    Text();
    ~Text() override;
    NodeKind kind() const override { return NodeKind::Text; }

    Property<std::string> text;
    Property<std::string> font = std::string("Roboto-Regular.ttf");  // logical name (FontRegistry)
    Property<double> fontSize = 16;
    // 0: one line as wide as the text; otherwise lines wrap at this width, which is also the object's width.
    Property<double> wrapWidth = 0;
    Property<TextAlign> align = TextAlign::Left;
    Property<Color> color = Color{1};
    // Draws the glyphs as a mask in `color`, so colour glyphs (emoji) take the colour too: for shadow copies.
    Property<bool> asMask = false;

    void setFillColor(Color c) { color = c; }

    Size size() const override;
    // The layout for the current inputs (rebuilt only when text, font, size, width or alignment changed).
    const TextLayout& layout() const;
    void releaseResources() override;

private:
    mutable std::unique_ptr<TextLayout> layout_;
};

}  // namespace engine
