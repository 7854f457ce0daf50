#pragma once
// The viewer's texts: the quote, its shadow, the author line, its shadow and the counter. It shows a quote,
// colours the texts for the background square under them, fits them into the square, and keeps the font and
// the text size the user chose.

#include <memory>
#include <string>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "screens/viewer/BackgroundSquare.h"
#include "screens/viewer/ViewerLayout.h"

namespace brioluz {

class QuoteTexts {
  public:
    // The quote, shadow and author go into `textLayer`, the counter into `counterLayer`.
    QuoteTexts(AppContext& ctx, engine::Group& textLayer, engine::Group& counterLayer,
               const ViewerLayout& layout, const BackgroundSquare& background);

    // Shows a quote and its author line, with the author line switched on, and fits them.
    void show(const std::string& text, const std::string& author);
    // Colours, fits and places the quote and author texts.
    void fit();
    // The colours of the background square now under the texts.
    void applyColours();
    // Back to the base text size, for a new text.
    void resetSize();
    // A step of the drag on the square: +1 grows the text, -1 shrinks it.
    void stepSize(int step);
    // Moves to the next font of the table and fits the text anew from the base size.
    void nextFont();
    // Switches the author line on or off; tells whether it is now on.
    bool toggleAuthor();

    void writeCounter(const std::string& counter);
    // The hint that the square's drag sizes the text: rises in at `centre`, then fades out.
    void showSizeHint(engine::Group& layer, engine::Point centre);

    engine::Text& quote() { return *quote_; }
    engine::Text& author() { return *author_; }
    const engine::Text& quote() const { return *quote_; }
    const engine::Text& author() const { return *author_; }
    int quoteSize() const { return quoteSize_; }
    double authorSize() const { return authorSize_; }
    bool authorActive() const { return addAuthorActive_; }
    const std::string& font() const { return quote_->font(); }

  private:
    void fitCounter();

    AppContext& ctx_;
    const ViewerLayout& layout_;
    const BackgroundSquare& background_;
    std::shared_ptr<engine::Text> counter_, quote_, shadow_, author_, authorShadow_;
    int fontIndex_ = 0;
    int quoteSize_ = 0;
    double authorSize_ = 0;
    bool addAuthorActive_ = true;
    double myAlpha_ = 0.7;
};

}  // namespace brioluz
