#pragma once
// Text, on one line or wrapped at a width, in a font given by its logical name (engine/text/FontRegistry.h).
// Its size is measured with the very layout that draws it.

#include <memory>
#include <string>

#include "engine/display/Node.h"

namespace engine {

class TextLayout;
struct TextStyle;

enum class TextAlign { Left, Center, Right };

class Text : public Node {
  public:
    Text();
    ~Text() override;
    NodeKind kind() const override { return NodeKind::Text; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { assign(text_, t); }
    // A logical font name: "Roboto-Regular.ttf", "Pacifico", ...
    const std::string& font() const { return font_; }
    void setFont(std::string f) { assign(font_, f); }
    double fontSize() const { return fontSize_; }
    void setFontSize(double s) { assign(fontSize_, s); }
    // 0: one line as wide as the text. Otherwise lines wrap at this width, which is also the object's width.
    double wrapWidth() const { return wrapWidth_; }
    void setWrapWidth(double w) { assign(wrapWidth_, w); }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { assign(align_, a); }
    const Color& color() const { return color_; }
    void setColor(Color c) { assign(color_, c); }
    void setFillColor(Color c) { setColor(c); }
    // Draws the glyphs as a mask in color(), so colour glyphs (emoji) take the colour too: for shadow copies.
    bool asMask() const { return asMask_; }
    void setAsMask(bool m) { assign(asMask_, m); }

    Size size() const override;
    // The height when it is at most `limit`; above that, any height over `limit` (told from this text's
    // layout at a smaller size when it can be, else the text is laid out only as far as needed to tell, in a
    // layout of its own; this text's layout is left as it was).
    double heightWithin(double limit) const;
    // The box, widened to where the glyphs reach.
    Rect drawnBounds() const override;
    // The layout for the current text, font, size, width and alignment (rebuilt only when one changed).
    const TextLayout& layout() const;
    // Measures and draws with `source`'s layout whenever this text has the source's text, font, size, width
    // and alignment, so that a copy of a text (its shadow) costs no layout of its own; otherwise it lays
    // itself out as any text does. Nothing (the default) for a text of its own.
    void shareLayoutOf(const std::shared_ptr<const Text>& source);
    // "fontSize" and "width" (the wrap width) by name, besides the common ones.
    double property(std::string_view name) const override;
    void setProperty(std::string_view name, double value) override;
    void releaseResources() override;

  private:
    // What a shared layout measured, kept so that the text's place before a change can be told without a
    // layout of its own once the source has moved on.
    struct SharedMeasure;
    bool styledAs(const TextStyle& style) const;
    bool styledAs(const Text& other) const;
    // The source's layout when this text is styled as the source is now.
    const TextLayout* sharedLayout() const;
    // The measure kept from the shared layout, when it is of the current style.
    const SharedMeasure* keptMeasure() const;
    const TextLayout& ownLayout() const;

    std::string text_, font_ = "Roboto-Regular.ttf";
    double fontSize_ = 16, wrapWidth_ = 0;
    TextAlign align_ = TextAlign::Left;
    Color color_{1};
    bool asMask_ = false;
    mutable std::unique_ptr<TextLayout> layout_;
    std::weak_ptr<const Text> layoutSource_;
    mutable std::unique_ptr<SharedMeasure> sharedMeasure_;
};

}  // namespace engine
