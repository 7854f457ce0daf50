/*
 * Computes the viewer's positions from the screen's measurements alone, keeping no state between
 * calls. viewerLayout() splits the height under the bar into a square and a free band on either
 * side of it, places the top row, then chooses between two bottom rows and a single one shrunk to
 * fit. The result carries the final button size, which counterRoom() relies on.
 */
#include "screens/viewer/ViewerLayout.h"

#include <algorithm>

#include "look/Typography.h"

namespace brioluz {

namespace {

constexpr std::array<std::string_view, 4> kFirstRow{"save", "picture", "author", "edit"};
constexpr std::array<std::string_view, 3> kSecondRow{"font", "copy", "shuffle"};

template <size_t N>
void placeRow(std::vector<PlacedButton>& out, const std::array<std::string_view, N>& names, double centreX,
              double y, double pitch) {
    for (size_t i = 0; i < N; ++i) {
        // Offsets are symmetric about centreX: at a pitch of 82.2, four names get -123.3, -41.1,
        // 41.1 and 123.3, and three get -82.2, 0 and 82.2.
        const double offset = (static_cast<double>(i) - (N - 1) / 2.0) * pitch;
        out.push_back({names[i], centreX + offset, y});
    }
}

}  // namespace

// The pointer leads into buttons, so it holds only until that vector changes.
const PlacedButton* ViewerLayout::find(std::string_view name) const {
    for (const PlacedButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

double ViewerLayout::counterRoom() const {
    const PlacedButton* like = find("like");
    return like ? like->x - button / 2 - 5 - counterLeft : 0;
}

ViewerLayout viewerLayout(const ViewerScreen& screen) {
    ViewerLayout l;
    const double band = screen.barIncludesStatusBar ? screen.statusBar : 0;
    const double B = 60, g = B * 0.37, R = 2 * 5 + B;
    l.rowHeight = R;
    l.usable = screen.height - band - fonts::kToolBarHeight - screen.bottomInset;
    l.side = std::min(screen.width, screen.height - (screen.statusBar + fonts::kToolBarHeight + 2 * R));
    l.startSide = screen.width;
    l.free = (l.usable - l.side) / 2;
    l.barBottom = screen.top + band + fonts::kToolBarHeight;
    l.centre = {screen.centreX(), l.barBottom + l.usable / 2};

    // The rows follow the starting square, which is as wide as the screen.
    const double squareTop = l.centre.y - l.startSide / 2;
    const double squareBottom = l.centre.y + l.startSide / 2;
    l.topRowY = squareTop - l.free / 2;
    const double shareX = screen.right() - B - fonts::kHorizPadd;
    l.buttons.push_back({"share", shareX, l.topRowY});
    l.buttons.push_back({"favourite", shareX - (B + g), l.topRowY});
    l.buttons.push_back({"like", shareX - 2 * (B + g), l.topRowY});
    l.counterLeft = screen.left + fonts::kHorizPadd;

    const double room = screen.safeWidth() - 8;
    double side = B, gap = g;
    // Two rows need 2 * 70 = 140 of free height, and are used only when seven full-size buttons, 7
    // * 60 + 6 * 22.2 = 553.2 wide, would take up the whole room or more.
    l.twoRows = 2 * R <= l.free && 7 * side + 6 * gap >= room;
    const double centreX = screen.safeLeft + screen.left + screen.safeWidth() / 2;
    if (l.twoRows) {
        placeRow(l.buttons, kFirstRow, centreX, squareBottom + l.free / 4, side + gap);
        placeRow(l.buttons, kSecondRow, centreX, squareBottom + 3 * l.free / 4, side + gap);
    } else {
        // A room of 392 is below 450, so the gap drops to 5 and the side shrinks to 50 (380 in
        // all). A room of 500 keeps the side at 60 and cuts the gap to 12.2 (493.2 in all).
        if (7 * side + 30 > room) {
            gap = 5;
            while (7 * side + 6 * gap > room && side > 2)
                side -= 2;
        } else {
            while (7 * side + 6 * gap > room && gap > 0)
                gap -= 2;
        }
        constexpr std::array<std::string_view, 7> kOneRow{"save", "picture", "author", "edit",
                                                          "font", "copy",    "shuffle"};
        placeRow(l.buttons, kOneRow, centreX, squareBottom + l.free / 2, side + gap);
    }
    l.button = side;
    l.gap = gap;
    return l;
}

}  // namespace brioluz
