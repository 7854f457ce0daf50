#pragma once
// The quote's colour over each background picture, as the viewer sets it: dark text, a tinted text of its
// own, or white, as the viewer's style table gives it. The pipeline treats each picture so that its fixed
// colour reads.

namespace assets {

struct QuoteColour {
    double r = 1, g = 1, b = 1;  // sRGB 0..1
    double opacity = 1;          // the quote's opacity over the picture
    bool dark = false;           // dark or tinted text: the picture must be light
};

// The quote colour for background item n (white at full opacity for items without a style of their own).
QuoteColour quoteColourFor(int n);

enum class QuoteShadow { none, black, white };

// The shadow under the quote for background item n.
QuoteShadow quoteShadowFor(int n);

// Luminance the quote shows with over a picture of mean luminance `background`: its colour blended with
// the picture at its opacity.
double shownTextLuminance(const QuoteColour& colour, double background);

}  // namespace assets
