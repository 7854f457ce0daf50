#pragma once
// The root of the display tree, with its layers from back to front: scenes, overlay (above every scene:
// covers and windows that outlive a scene change), alerts (modal native controls). It also holds the mapping
// of the 768 by 1024 content area onto the current device's screen, in content units.

#include <memory>

#include "engine/device/ContentArea.h"
#include "engine/device/DeviceProfile.h"
#include "engine/display/Group.h"

namespace engine {

class Stage : public Group {
  public:
    explicit Stage(const DeviceProfile& device = defaultDevice());
    // Same as std::make_shared<Stage>(device).
    static std::shared_ptr<Stage> create(const DeviceProfile& device = defaultDevice());

    Group& scenes() const { return *scenes_; }
    Group& overlay() const { return *overlay_; }
    Group& alerts() const { return *alerts_; }
    const GroupPtr& scenesLayer() const { return scenes_; }
    const GroupPtr& overlayLayer() const { return overlay_; }
    const GroupPtr& alertsLayer() const { return alerts_; }

    const DeviceProfile& device() const { return device_; }
    void setDevice(const DeviceProfile& device);
    const ContentArea& area() const { return area_; }

    double contentWidth() const { return ContentArea::contentWidth; }
    double contentHeight() const { return ContentArea::contentHeight; }
    double contentCenterX() const { return ContentArea::contentWidth / 2; }
    double contentCenterY() const { return ContentArea::contentHeight / 2; }
    double visibleWidth() const { return area_.visibleWidth; }
    double visibleHeight() const { return area_.visibleHeight; }
    double originX() const { return area_.screenOriginX; }
    double originY() const { return area_.screenOriginY; }
    double safeTop() const { return area_.safeArea.top; }
    double safeLeft() const { return area_.safeArea.left; }
    double safeBottom() const { return area_.safeArea.bottom; }
    double safeRight() const { return area_.safeArea.right; }
    const Insets& safeArea() const { return area_.safeArea; }
    double statusBarHeight() const { return area_.statusBarHeight; }
    // Screen pixels per content unit.
    double scale() const { return area_.scale; }
    int pixelWidth() const { return area_.pixelWidth; }
    int pixelHeight() const { return area_.pixelHeight; }

  private:
    DeviceProfile device_;
    ContentArea area_;
    GroupPtr scenes_, overlay_, alerts_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace engine
