/*
 * ScreenBox::of takes a snapshot of the stage, and barLayout turns it into positions by arithmetic
 * alone, placing the bar and its icons first because the right padding, the shadow and the menu
 * corner are derived from them.
 */
#include "widgets/BarLayout.h"

#include "look/Typography.h"

namespace brioluz {

ScreenBox ScreenBox::of(const engine::Stage& stage) {
    return {stage.originX(), stage.originY(), stage.visibleWidth(), stage.visibleHeight(),
            stage.statusBarHeight()};
}

BarLayout barLayout(const ScreenBox& screen, const BarLayoutInput& in) {
    const double pad = fonts::kHorizPadd;
    const double halfIcon = kBarIconSize / 2;
    BarLayout l;
    l.bandHeight = in.includeStatusBar ? screen.statusBarHeight : 0;
    l.barWidth = screen.width;
    l.barX = screen.centerX();
    l.barY = screen.top + l.bandHeight + in.toolBarHeight / 2;
    l.leftIconX = screen.left + pad + halfIcon;
    for (int i = 0; i < in.rightButtons; ++i)
        l.rightIconX.push_back(screen.right() - pad - halfIcon - i * kRightTouchSize);
    l.titleLeft = screen.left + (in.hasLeftButton ? 115 : 1.5 * pad);
    // Measured to the inner edge of the last touch area: two buttons give pad + 19 + 68 + 34, so
    // pad + 121; without right buttons it stays 0.
    if (!l.rightIconX.empty()) l.rightPadding = screen.right() - (l.rightIconX.back() - kRightTouchSize / 2);
    l.shadowTop = l.barY + in.toolBarHeight / 2;
    if (!l.rightIconX.empty()) {
        l.menuX = l.rightIconX.front() + kRightTouchSize / 2 - 5;
        l.menuY = l.barY + kRightTouchSize / 2 + 5;
    }
    return l;
}

}  // namespace brioluz
