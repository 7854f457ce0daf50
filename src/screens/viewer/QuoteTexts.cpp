/*
 * Lays out the quote and its author as one centred block on the background square, each with a
 * mask copy drawn slightly below it as a shadow. A new text, size step, font or author switch ends
 * in the same fit: colours first, then the search for a size whose block fits the square, then the
 * positions, and last the shadows, which copy what their texts ended with. The author's size
 * follows the quote's at half of it. The counter stays out of the block and shrinks to its own
 * room.
 */
#include "screens/viewer/QuoteTexts.h"

#include "content/BackgroundStyles.h"
#include "look/Typography.h"
#include "screens/viewer/QuoteFit.h"

namespace brioluz {

namespace {
constexpr double kShadowDrop = 2.5;
}  // namespace

// The layout and the background square are kept as references, so both must outlive this object.
// The square itself is asked for anew at each fit.
QuoteTexts::QuoteTexts(AppContext& ctx, engine::Group& textLayer, engine::Group& counterLayer,
                       const ViewerLayout& layout, const BackgroundSquare& background)
    : ctx_(ctx), layout_(layout), background_(background) {
    quoteSize_ = ctx_.session.quoteSize;
    authorSize_ = quoteSize_ / 2.0;

    // The texts wrap at 85 % of the square's side: a side of 400 gives lines of at most 340.
    const double width = 0.85 * layout_.side;
    const std::string font(fontsTable()[fontIndex_]);
    auto make = [&](double size, const std::string& face) {
        return engine::newText(&textLayer, {.text = "",
                                            .x = layout_.centre.x,
                                            .y = layout_.centre.y,
                                            .width = width,
                                            .font = face,
                                            .fontSize = size,
                                            .align = engine::TextAlign::Center});
    };
    shadow_ = make(quoteSize_, font);
    shadow_->setAsMask(true);
    shadow_->setName("myShadow");
    quote_ = make(quoteSize_, font);
    quote_->setName("quote");
    authorShadow_ = make(authorSize_, std::string(authorFontFor(font)));
    authorShadow_->setAsMask(true);
    authorShadow_->setName("authorShadow");
    author_ = make(authorSize_, std::string(authorFontFor(font)));
    author_->setName("authorText");
    // A shadow has its text's text, font, size and width: it is drawn from its text's layout.
    shadow_->shareLayoutOf(quote_);
    authorShadow_->shareLayoutOf(author_);

    counter_ = engine::newText(&counterLayer, {.text = "",
                                               .x = layout_.counterLeft,
                                               .y = layout_.topRowY,
                                               .font = std::string(fonts::kRegText),
                                               .fontSize = 30,
                                               .color = ctx_.c.colorTextPLight});
    // With the anchor at the left edge, a longer counter grows to the right and its start stays in
    // place.
    counter_->setAnchor(0, 0.5);
    counter_->setAlpha(0.7);
    counter_->setName("counter");
}

// The size is left as it is, so a caller that wants a new quote at the base size calls resetSize
// first.
void QuoteTexts::show(const std::string& text, const std::string& author) {
    quote_->setText(text);
    author_->setText(author);
    addAuthorActive_ = true;
    fit();
}

// Only the numbers change here; the texts keep their old size until the next fit.
void QuoteTexts::resetSize() {
    quoteSize_ = ctx_.session.quoteSize;
    authorSize_ = quoteSize_ / 2.0;
}

// The fit has the last word on a step up: from 20 the size goes to 21, and if that is too tall the
// search goes down by 2, to 19 or lower.
void QuoteTexts::stepSize(int step) {
    quoteSize_ += step;
    authorSize_ = quoteSize_ / 2.0;
    fit();
}

// Switching the line on can shrink the quote to make room; switching it off does not grow it back,
// since the fit only shrinks.
bool QuoteTexts::toggleAuthor() {
    addAuthorActive_ = !addAuthorActive_;
    fit();
    return addAuthorActive_;
}

void QuoteTexts::writeCounter(const std::string& counter) {
    counter_->setText(counter);
    fitCounter();
}

void QuoteTexts::fitCounter() {
    // Starting from 30 each time lets a short counter regain the full size after a long one. The
    // stop at 1 ends the loop even when there is no room at all.
    double size = 30;
    counter_->setFontSize(size);
    const double room = layout_.counterRoom();
    while (counter_->width() > room && size > 1) {
        size -= 1;
        counter_->setFontSize(size);
    }
}

void QuoteTexts::applyColours() {
    const TextStyle style = textStyleFor(background_.item());
    engine::Color colour = style.colour;
    // The opacity is set through the object's alpha below, so the colour itself is kept opaque and
    // the two do not multiply.
    colour.a = 1;
    quote_->setColor(colour);
    author_->setColor(colour);
    quote_->setAlpha(style.quoteAlpha);
    myAlpha_ = style.authorAlpha;
    // A switched-off author line is hidden by its alpha and keeps its text, so it can come back
    // without a new fetch.
    author_->setAlpha(addAuthorActive_ ? myAlpha_ : 0);
    shadow_->setColor(style.shadowColour);
    if (style.shadow) quote_->toFront();
    authorShadow_->setColor(style.authorShadow ? style.shadowColour : engine::Color(0, 0, 0, 0));
    authorShadow_->setAlpha(addAuthorActive_ ? 1 : 0);
    if (style.authorShadow) author_->toFront();
}

void QuoteTexts::fit() {
    applyColours();
    quote_->toFront();
    const bool authorLine = addAuthorActive_ && !author_->text().empty();
    // Measuring resizes the real texts, and the size tried last need not be the one chosen. That
    // is why the sizes are set again after the search.
    auto measure = [this, authorLine](int size, double room) {
        quote_->setFontSize(size);
        author_->setFontSize(size / 2.0);
        const double author = author_->text().empty() ? 0 : author_->height();
        // The quote is laid out only as far as needed to tell it overflows what the author line leaves;
        // the margin keeps rounding in the block's sum from taking a height cut short for a fit.
        const double left = room - blockHeight({0, author}, size, authorLine) + 0.01;
        // With a room of 270, a quote size of 20 and an author 12 high, the gap of 14 and the
        // author take 26, which leaves the quote 244.01.
        return BlockSizes{quote_->heightWithin(left), author};
    };
    const engine::NodePtr& square = background_.square();
    const double squareHeight = square ? square->height() : layout_.side;
    // The fitted size is stored, so the next drag step starts from the size seen on screen.
    quoteSize_ = fitQuoteSize(quoteSize_, squareHeight, authorLine, measure);
    authorSize_ = quoteSize_ / 2.0;
    quote_->setFontSize(quoteSize_);
    author_->setFontSize(authorSize_);
    shadow_->setFontSize(quoteSize_);

    const engine::Point centre = square ? engine::Point{square->x(), square->y()} : layout_.centre;
    if (!authorLine) {
        quote_->setPosition(centre.x, centre.y);
    } else {
        // Positions are centres. A quote 100 high at size 20 with an author 12 high makes a block
        // of 126: its top is 63 above the centre, the quote's centre 13 above it and the author's
        // 57 below.
        const double block = blockHeight({quote_->height(), author_->height()}, quoteSize_, authorLine);
        const double top = centre.y - block / 2;
        quote_->setPosition(centre.x, top + quote_->height() / 2);
        author_->setPosition(centre.x, top + block - author_->height() / 2);
    }
    shadow_->setText(quote_->text());
    shadow_->setPosition(quote_->x(), quote_->y() + kShadowDrop);
    authorShadow_->setFontSize(authorSize_);
    authorShadow_->setText(author_->text());
    authorShadow_->setPosition(author_->x(), author_->y() + kShadowDrop);
}

void QuoteTexts::nextFont() {
    fontIndex_ = (fontIndex_ + 1) % kFontCount;
    const std::string font(fontsTable()[fontIndex_]);
    quote_->setFont(font);
    shadow_->setFont(font);
    author_->setFont(std::string(authorFontFor(font)));
    authorShadow_->setFont(std::string(authorFontFor(font)));
    // A size shrunk for the previous font says nothing about this one, so the fit starts again
    // from the base.
    resetSize();
    fit();
}

void QuoteTexts::showSizeHint(engine::Group& layer, engine::Point centre) {
    const double cx = centre.x, cy = centre.y;
    auto hint = engine::newGroup(&layer);
    hint->setName("hint");
    auto panel = engine::newRoundedRect(hint.get(), 0, 0, 270, 155, 15);
    panel->setFillColor(engine::Color(1));
    panel->setStroke({1, engine::Color(0, 0.3)});
    engine::newText(
        hint.get(),
        {.text = "Deslice hacia arriba/abajo en esta área para aumentar/disminuir el tamaño del texto.",
         .width = 240,
         .font = "Roboto-Regular.ttf",
         .fontSize = 24,
         .align = engine::TextAlign::Center,
         .color = engine::Color(0, 0.87)});
    hint->setPosition(cx, cy + 100);
    hint->setAlpha(0);
    engine::Animation in;
    in.delay = 500;
    in.time = 1000;
    in.easing = engine::easing::outCubic;
    in.set("y", cy).set("alpha", 1);
    // The fade-out is started only when the rise ends, and it uses this object's context, so the
    // object must still exist then. From start to removal the hint takes 500 + 1000 + 3500 + 1000
    // = 6000.
    in.onComplete = [this](engine::Node& node) {
        engine::Animation out;
        out.delay = 3500;
        out.time = 1000;
        out.set("alpha", 0);
        out.onComplete = [](engine::Node& n) { n.removeSelf(); };
        ctx_.runtime.transitions().to(node.shared_from_this(), out);
    };
    ctx_.runtime.transitions().to(hint, in);
}

}  // namespace brioluz
