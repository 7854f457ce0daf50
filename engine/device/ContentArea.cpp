/*
 * Works out, from a screen's pixel size, status bar and insets, one scale and the part of the
 * content area that shows.
 */
#include "engine/device/ContentArea.h"

#include <algorithm>

namespace engine {

ContentArea ContentArea::forScreen(int pixelWidth, int pixelHeight, double statusBarPx, Insets safePx) {
    ContentArea a;
    a.pixelWidth = pixelWidth;
    a.pixelHeight = pixelHeight;
    // A 1080 by 2340 screen gives max(1.406, 2.285) = 2.285: about 472.6 of the 768 units show
    // across, from 147.7 on, and all 1024 down.
    a.scale = std::max(pixelWidth / contentWidth, pixelHeight / contentHeight);
    a.visibleWidth = pixelWidth / a.scale;
    a.visibleHeight = pixelHeight / a.scale;
    a.screenOriginX = (contentWidth - a.visibleWidth) / 2;
    a.screenOriginY = (contentHeight - a.visibleHeight) / 2;
    a.safeArea = {safePx.top / a.scale, safePx.left / a.scale, safePx.bottom / a.scale,
                  safePx.right / a.scale};
    a.statusBarHeight = statusBarPx / a.scale;
    return a;
}

ContentArea ContentArea::forDevice(const DeviceProfile& d) {
    return forScreen(d.pixelWidth, d.pixelHeight, d.statusBarHeightPx, d.safeAreaPx);
}

}  // namespace engine
