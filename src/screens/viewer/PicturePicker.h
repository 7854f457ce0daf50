#pragma once
// The viewer's picture picker: a sheet over the whole screen with a scrolling list of the 152 background
// tiles (thumbnails and gradient squares), a check mark on the current one, a fast-scroll thumb and two
// page arrows. Built once with the viewer and kept.

#include <functional>
#include <memory>
#include <vector>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/widgets/ScrollView.h"
#include "screens/viewer/ViewerLayout.h"
#include "widgets/FastScrollThumb.h"

namespace brioluz {

// Tile places in the list: columns from the safe width, the first centre at (75 + h, 75 + 16).
struct TileGrid {
    int columns = 1;
    double gapX = 0, gapY = 16;
    engine::Point centre(int item) const;  // item from 1, in list coordinates
    // The list's content height: the last tile's bottom, then the bottom inset and 20 more, or, where that is
    // less, a row gap and the `arrowRoom` units the page-down arrow takes above the list's bottom edge, so
    // that scrolled to the end no tile lies under the arrow.
    double contentHeight(int items, double bottomInset, double arrowRoom) const;
};
// The side of the page arrows; the page-down arrow sits on the screen's bottom edge, which is the list's.
inline constexpr double kPageArrowSide = 100;
TileGrid tileGrid(double safeWidth);

class PicturePicker {
  public:
    PicturePicker(AppContext& ctx, engine::Group& layer, const ViewerScreen& screen, double barCentreY,
                  double barBottom);
    ~PicturePicker();
    // Queues the picker's own icons to be decoded at idle frames and kept for the run, so building the
    // viewer finds them decoded.
    static void decodeIconsWhenIdle(engine::Runtime& runtime);

    // A tile other than the current one was released.
    std::function<void(int item)> onChoose;
    // Tiles take no touches while this says no.
    std::function<bool()> enabled;

    void open();
    void close();
    bool isOpen() const { return open_; }
    void setCurrent(int item);
    int current() const { return current_; }

  private:
    void buildSheet();
    void buildList();
    void buildPageArrows();
    // One visible height up or down, at most to either end.
    void page(bool up);
    void showPageArrows();
    void hidePageArrowsLater();
    bool onTileTouch(engine::Node& tile, int item, const engine::TouchEvent& e);

    AppContext& ctx_;
    engine::Group& layer_;
    ViewerScreen screen_;
    double barCentreY_, barBottom_;
    bool open_ = false;
    OverlayStack::Handle overlay_ = 0;
    int current_ = 0;
    engine::GroupPtr sheet_;
    engine::ScrollViewPtr list_;
    std::vector<engine::NodePtr> tiles_;
    std::shared_ptr<engine::Picture> check_, pageUp_, pageDown_;
    std::unique_ptr<FastScrollThumb> thumb_;
};

}  // namespace brioluz
