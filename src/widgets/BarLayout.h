#pragma once
// Where the pieces of a navigation bar go, in content units, worked out from the visible screen and
// the bar's options alone.

#include <vector>

#include "engine/display/Stage.h"

namespace brioluz {

// The visible screen on the content area.
struct ScreenBox {
    double left = 0, top = 0, width = 0, height = 0;
    double statusBarHeight = 0;
    double right() const { return left + width; }
    double centerX() const { return left + width / 2; }
    static ScreenBox of(const engine::Stage& stage);
};

struct BarLayoutInput {
    double toolBarHeight = 0;
    bool includeStatusBar = true;
    bool hasLeftButton = false;
    int rightButtons = 0;
};

struct BarLayout {
    double bandHeight = 0;
    double barX = 0, barY = 0, barWidth = 0;
    double leftIconX = 0;
    std::vector<double> rightIconX;  // first entry (rightmost) first
    double titleLeft = 0;
    double rightPadding = 0;
    double shadowTop = 0;
    // The top-right corner the overflow menu hangs from.
    double menuX = 0, menuY = 0;
};

inline constexpr double kBarIconSize = 38;
inline constexpr double kLeftTouchSize = 48;
inline constexpr double kRightTouchSize = 68;
inline constexpr double kShadowHeight = 6;
inline constexpr double kMenuWidth = 250;
inline constexpr double kMenuEntryHeight = 55;

BarLayout barLayout(const ScreenBox& screen, const BarLayoutInput& in);

}  // namespace brioluz
