#include "TextStyles.h"

#include "Contrast.h"
#include "content/BackgroundStyles.h"

namespace assets {

// The viewer's own style table decides; these read it in the pipeline's terms.
QuoteColour quoteColourFor(int n) {
    const brioluz::TextStyle style = brioluz::textStyleFor(n);
    const auto& c = style.colour;
    const bool white = c.r == 1 && c.g == 1 && c.b == 1;
    return {c.r, c.g, c.b, style.quoteAlpha, !white};
}

QuoteShadow quoteShadowFor(int n) {
    const brioluz::TextStyle style = brioluz::textStyleFor(n);
    if (!style.shadow) return QuoteShadow::none;
    return style.shadowColour.r == 1 ? QuoteShadow::white : QuoteShadow::black;
}

double shownTextLuminance(const QuoteColour& colour, double background) {
    return colour.opacity * relativeLuminance(colour.r, colour.g, colour.b) +
           (1 - colour.opacity) * background;
}

}  // namespace assets
