#pragma once
// What a Linux phone's system answers the app: its screen as a device profile, its version and model,
// and the services that have no store or permission system behind them.

#include <functional>
#include <string>

#include "engine/device/DeviceProfile.h"
#include "engine/linux/PhoneIdentity.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Permissions.h"
#include "engine/services/Store.h"
#include "engine/services/SystemControl.h"
#include "engine/services/SystemInfo.h"

namespace engine {

inline constexpr const char* kLinuxPlatform = "linux";
inline constexpr const char* kNoStore = "none";

struct SystemFacts {
    std::string systemVersion;  // the distribution's VERSION_ID, else the kernel's release
    std::string model;          // the device tree's or the firmware's model name
};
SystemFacts readSystemFacts();
// VERSION_ID from the text of /etc/os-release ("12", quotes taken off); empty when absent.
std::string osReleaseVersion(const std::string& osRelease);

// The profile of the phone's real screen: its size in device pixels (the window's drawable size) and
// the compositor's scale. Sizes below one pixel count as one.
DeviceProfile phoneProfile(int pixelWidth, int pixelHeight, double scale, const SystemFacts& facts,
                           const PhoneIdentity& identity);

class LinuxSystemInfo : public SystemInfo {
  public:
    explicit LinuxSystemInfo(DeviceProfile device) : device_(std::move(device)) {}
    std::string platform() const override { return device_.platform; }
    std::string targetStore() const override { return device_.store; }
    bool isSimulator() const override { return false; }
    std::optional<int> androidApiLevel() const override { return std::nullopt; }
    std::string systemVersion() const override { return device_.systemVersion; }
    std::string appVersion() const override { return device_.appVersion; }
    std::string packageName() const override { return device_.packageName; }
    std::string model() const override { return device_.model; }
    // The shell's own bar lies outside the app's window.
    double statusBarHeight() const override { return 0; }
    SafeArea safeArea() const override { return {}; }

  private:
    DeviceProfile device_;
};

// The shell draws its bars itself and the phone stays in portrait; only leaving is the app's to ask.
class LinuxSystemControl : public SystemControl {
  public:
    explicit LinuxSystemControl(std::function<void()> onExit) : onExit_(std::move(onExit)) {}
    void setStatusBar(bool visible, StatusBarStyle style) override {
        statusBarVisible_ = visible;
        style_ = style;
    }
    bool statusBarVisible() const override { return statusBarVisible_; }
    StatusBarStyle statusBarStyle() const override { return style_; }
    void setSystemUiMode(SystemUiMode mode) override { mode_ = mode; }
    SystemUiMode systemUiMode() const override { return mode_; }
    Orientation orientation() const override { return Orientation::Portrait; }
    void requestExit() override {
        if (onExit_) onExit_();
    }

  private:
    std::function<void()> onExit_;
    bool statusBarVisible_ = true;
    StatusBarStyle style_ = StatusBarStyle::Default;
    SystemUiMode mode_ = SystemUiMode::Default;
};

// Linux phones install apps from their distribution: no review prompt, rating popup or store page.
class NoStore : public Store {
  public:
    void initReviewPrompt(std::function<void(bool)>) override {}
    void showReviewPrompt() override {}
    bool canShowRatingPopup() const override { return false; }
    bool showRatingPopup(std::string_view) override { return false; }
    bool canShowStorePage() const override { return false; }
    bool showStorePage(std::string_view) override { return false; }
};

// Notifications need no run-time permission on Linux: every request is granted at once.
class NoPermissions : public Permissions {
  public:
    std::vector<std::string> granted() const override { return {std::string(kPostNotifications)}; }
    void request(std::string_view, std::string_view, std::function<void(bool)> onAnswer) override {
        if (onAnswer) onAnswer(true);
    }
};

// The Wayland clipboard, through SDL.
class LinuxClipboard : public Clipboard {
  public:
    void setText(std::string_view text) override;
    std::string text() const override;
};

}  // namespace engine
