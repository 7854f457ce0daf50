/*
 * Answers the app's questions about the platform, versions, model and screen insets from one
 * stored device profile. Plain fields are returned as they stand, while the API level and the
 * screen measures are worked out at each call.
 */
#pragma once

#include "engine/device/DeviceProfile.h"
#include "engine/services/SystemInfo.h"

namespace engine {

// System information read off the simulated phone's device profile.
class SimSystemInfo : public SystemInfo {
  public:
    explicit SimSystemInfo(DeviceProfile device);

    std::string platform() const override { return device_.platform; }
    std::string targetStore() const override { return device_.store; }
    bool isSimulator() const override { return device_.simulator; }
    std::optional<int> androidApiLevel() const override;
    std::string systemVersion() const override { return device_.systemVersion; }
    std::string appVersion() const override { return device_.appVersion; }
    std::string packageName() const override { return device_.packageName; }
    std::string model() const override { return device_.model; }
    double statusBarHeight() const override;
    SafeArea safeArea() const override;

    const DeviceProfile& device() const { return device_; }

  private:
    // Held by value with no setter, so later changes to the caller's profile do not show here.
    DeviceProfile device_;
};

}  // namespace engine
