/*
 * Builds a text from lines broken at a byte count, measures it, and falls back to the text box's
 * own wrapping when it comes out wider than allowed.
 */
#include "screens/search/WrappedText.h"

#include "screens/search/SearchWrap.h"

namespace brioluz {

// With y 100, height 40 and anchor 0.5 the top is 80 and the bottom 120.
double topOf(const engine::Node& n) {
    return n.y() - n.anchorY() * n.height();
}

double bottomOf(const engine::Node& n) {
    return topOf(n) + n.height();
}

void centreLines(engine::Text& t) {
    if (t.align() == engine::TextAlign::Center) t.setWrapWidth(t.width() + 1);
}

std::shared_ptr<engine::Text> wrappedText(engine::Group* parent, const std::string& text, std::size_t limit,
                                          double maxWidth, double x, double topY, double size,
                                          engine::TextAlign align) {
    engine::TextOptions o{.text = wrapAtBytes(text, limit),
                          .x = x,
                          .y = topY,
                          .width = 0,
                          .font = "Lato-Regular.ttf",
                          .fontSize = size,
                          .align = align,
                          .color = engine::Color(1)};
    auto t = engine::newText(parent, o);
    // The second try starts from the unwrapped text, so the breaks made at the byte count do not
    // add to those of the box.
    if (t->width() > maxWidth) {
        t->removeSelf();
        o.text = text;
        o.width = maxWidth;
        t = engine::newText(parent, o);
    } else {
        centreLines(*t);
    }
    // With anchor 0 the node's y is its top edge, so topOf gives back topY.
    t->setAnchorY(0);
    t->setY(topY);
    return t;
}

}  // namespace brioluz
