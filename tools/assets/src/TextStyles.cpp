/*
 * Translates the viewer's text styles into the pipeline's colour and shadow types, and works out
 * how bright the text appears over a picture.
 */
#include "TextStyles.h"

#include "Contrast.h"
#include "content/BackgroundStyles.h"

namespace assets {

// The viewer's own style table decides; these read it in the pipeline's terms.
QuoteColour quoteColourFor(int n) {
    const brioluz::TextStyle style = brioluz::textStyleFor(n);
    const auto& c = style.colour;
    // Only exact white counts as light text; a slightly tinted white is already marked dark.
    const bool white = c.r == 1 && c.g == 1 && c.b == 1;
    return {c.r, c.g, c.b, style.quoteAlpha, style.authorAlpha, !white};
}

QuoteShadow quoteShadowFor(int n) {
    const brioluz::TextStyle style = brioluz::textStyleFor(n);
    if (!style.shadow) return QuoteShadow::none;
    // Red alone decides between the two shadows.
    return style.shadowColour.r == 1 ? QuoteShadow::white : QuoteShadow::black;
}

double shownTextLuminance(const QuoteColour& colour, double opacity, double background) {
    const double grey = srgbOfLuminance(background);
    // White text at opacity 0.7 over grey 0.5 gives 0.7 + 0.15 = 0.85 per channel.
    auto blend = [&](double text) { return opacity * text + (1 - opacity) * grey; };
    return relativeLuminance(blend(colour.r), blend(colour.g), blend(colour.b));
}

}  // namespace assets
