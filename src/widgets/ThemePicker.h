#pragma once
// The theme picker: a small white panel with one round swatch per colour theme, which the home list
// and the viewer slide in from the right. A tap on a swatch makes that theme current at once; the
// close button (or the back key, once the panel is in) slides it out again.

#include <functional>
#include <memory>
#include <vector>

#include "core/OverlayStack.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "look/Palette.h"

namespace brioluz {

struct AppContext;

// The panel's pieces on the content area, with the group at x = 0.
struct ThemePanelLayout {
    double diameter = 53;
    double gap = 0;
    int perRow = kThemeCount;
    std::vector<engine::Point> swatches;  // centres, in theme order
    engine::Rect panel;
    double titleLeft = 0, titleTop = 0;
    double dividerLeft = 0, dividerRight = 0;
    engine::Point closeCentre;
    double hiddenX = 0;  // fully off screen to the right
};

ThemePanelLayout themePanelLayout(double visibleWidth, double contentWidth, double contentHeight);

class ThemePicker : public std::enable_shared_from_this<ThemePicker> {
  public:
    // Slides the panel out (after the close button's ripple when `fromTap`), then calls the closed
    // callback. Stops the back key from reaching it first.
    void close(bool fromTap = false);
    // Slides the panel in over 500 ms; once it is in, the back key closes it.
    void slideIn();

    const ThemePanelLayout& layout() const { return layout_; }
    const engine::GroupPtr& group() const { return group_; }

  private:
    friend std::shared_ptr<ThemePicker> createThemeObjects(AppContext&, const engine::GroupPtr&,
                                                           const Colors&, std::function<void(int)>,
                                                           std::function<void()>);
    void slideOut();

    AppContext* ctx_ = nullptr;
    engine::GroupPtr group_;
    ThemePanelLayout layout_;
    std::shared_ptr<engine::RoundedRect> closeButton_;
    std::function<void(int)> onChoice_;
    std::function<void()> onClosed_;
    // A close asked for while the panel still slides in: the back key must not get the panel then.
    bool closing_ = false;
    OverlayStack::Handle overlay_ = 0;
};

// Builds the panel into the host's group and leaves the group off screen to the right. `onChoice`
// receives the chosen theme index (1 to 7), `onClosed` runs once the panel is out of sight.
std::shared_ptr<ThemePicker> createThemeObjects(AppContext& ctx, const engine::GroupPtr& group,
                                                const Colors& c, std::function<void(int)> onChoice,
                                                std::function<void()> onClosed);

}  // namespace brioluz
