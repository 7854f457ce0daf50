#pragma once
// The 768 by 1024 content area scaled evenly to fill the whole screen ("zoomEven"):
// scale = max(pixel width / 768, pixel height / 1024), centred, so one axis overflows the screen.
// Every value but the pixel size is in content units.

#include "engine/device/DeviceProfile.h"
#include "engine/display/Geometry.h"

namespace engine {

struct ContentArea {
    static constexpr double contentWidth = 768, contentHeight = 1024;

    int pixelWidth = 0, pixelHeight = 0;
    double scale = 1;  // pixels per content unit
    double visibleWidth = 0, visibleHeight = 0;
    double screenOriginX = 0, screenOriginY = 0;  // content point at the screen's top-left corner
    Insets safeArea;                              // safe-area insets in content units
    double statusBarHeight = 0;

    static ContentArea forScreen(int pixelWidth, int pixelHeight, double statusBarPx = 0, Insets safePx = {});
    static ContentArea forDevice(const DeviceProfile& device);

    double centerX() const { return contentWidth / 2; }
    double centerY() const { return contentHeight / 2; }
    // The visible area in content coordinates.
    Rect visibleBounds() const { return {screenOriginX, screenOriginY, visibleWidth, visibleHeight}; }
    Point toPixels(Point content) const {
        return {(content.x - screenOriginX) * scale, (content.y - screenOriginY) * scale};
    }
    Point toContent(Point pixel) const {
        return {pixel.x / scale + screenOriginX, pixel.y / scale + screenOriginY};
    }
    // Content coordinates to screen pixels.
    Matrix contentToPixels() const {
        return {scale, 0, 0, scale, -screenOriginX * scale, -screenOriginY * scale};
    }
};

}  // namespace engine
