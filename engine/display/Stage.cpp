/*
 * Builds the root group with its three layers; a device change recomputes the content area and
 * damages the whole display.
 */
#include "engine/display/Stage.h"

namespace engine {

Stage::Stage(const DeviceProfile& device) : device_(device), area_(ContentArea::forDevice(device)) {
    trackDamage();
    scenes_ = std::make_shared<Group>();
    overlay_ = std::make_shared<Group>();
    alerts_ = std::make_shared<Group>();
    scenes_->setName("scenes");
    overlay_->setName("overlay");
    alerts_->setName("alerts");
    // The layers go in from back to front, so this order is what puts alerts over the overlay.
    insert(scenes_);
    insert(overlay_);
    insert(alerts_);
}

std::shared_ptr<Stage> Stage::create(const DeviceProfile& device) {
    return std::make_shared<Stage>(device);
}

void Stage::setDevice(const DeviceProfile& device) {
    device_ = device;
    area_ = ContentArea::forDevice(device);
    markDisplayDirty();
    damage()->addWhole();
}

}  // namespace engine
