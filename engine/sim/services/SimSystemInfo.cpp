/*
 * Works out the Android API level, status bar height and safe area from the device profile.
 */
#include "engine/sim/services/SimSystemInfo.h"

#include <utility>

#include "engine/device/ContentArea.h"

namespace engine {

SimSystemInfo::SimSystemInfo(DeviceProfile device) : device_(std::move(device)) {}

std::optional<int> SimSystemInfo::androidApiLevel() const {
    // An Android profile with level 0 also gives nullopt, so a returned level is always positive.
    if (device_.platform != "android" || device_.apiLevel <= 0) return std::nullopt;
    return device_.apiLevel;
}

double SimSystemInfo::statusBarHeight() const {
    return ContentArea::forDevice(device_).statusBarHeight;
}

SafeArea SimSystemInfo::safeArea() const {
    Insets in = ContentArea::forDevice(device_).safeArea;
    return {in.top, in.left, in.bottom, in.right};
}

}  // namespace engine
