#pragma once
// Where the viewer puts things: the background square, the top row (counter, like, favourite, share)
// and the action buttons below the square, in two rows or one, all from the visible screen's size.

#include <array>
#include <string_view>
#include <vector>

#include "engine/display/Geometry.h"

namespace brioluz {

// The visible screen in content units.
struct ViewerScreen {
    double left = 0, top = 0, width = 0, height = 0;
    double safeLeft = 0, safeRight = 0, bottomInset = 0;
    double statusBar = 0;
    bool barIncludesStatusBar = true;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    double safeWidth() const { return width - safeLeft - safeRight; }
    double centreX() const { return left + width / 2; }
};

struct PlacedButton {
    std::string_view name;
    double x = 0, y = 0;
};

struct ViewerLayout {
    double button = 60;      // B: side of an action button
    double gap = 60 * 0.37;  // g
    double rowHeight = 70;   // R
    double usable = 0;       // U: height below the bar
    double side = 0;         // S: side of a chosen background
    double startSide = 0;    // the starting square's side, the visible width
    double free = 0;         // F: the band above and below the square
    double barBottom = 0;    // lower edge of the bar
    engine::Point centre;    // of the background square
    double topRowY = 0;
    double counterLeft = 0;
    bool twoRows = true;
    // share, favourite, like, then the bottom buttons in reading order.
    std::vector<PlacedButton> buttons;

    const PlacedButton* find(std::string_view name) const;
    // The room the counter may take: from its left edge to 5 units left of the like button's area.
    double counterRoom() const;
};

ViewerLayout viewerLayout(const ViewerScreen& screen);

}  // namespace brioluz
