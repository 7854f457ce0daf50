#pragma once
// The quote's colour over each background picture, as the viewer sets it: dark text, a tinted text of its
// own, or white, as the viewer's style table gives it. The pipeline chooses and checks each picture so
// that its fixed colour reads.

namespace assets {

struct QuoteColour {
    double r = 1, g = 1, b = 1;  // sRGB 0..1
    double opacity = 1;          // the quote's opacity over the picture
    double authorOpacity = 0.7;  // the author line's, in the same colour
    bool dark = false;           // dark or tinted text: the picture must be light
};

// The quote colour for background item n (white at full opacity for items without a style of their own).
QuoteColour quoteColourFor(int n);

enum class QuoteShadow { none, black, white };

// The shadow under the quote for background item n.
QuoteShadow quoteShadowFor(int n);

// Luminance the text shows with, at `opacity`, over a picture of mean luminance `background`: the screen
// blends the sRGB values of text and picture, so the blend is taken over the grey of that luminance.
double shownTextLuminance(const QuoteColour& colour, double opacity, double background);

}  // namespace assets
