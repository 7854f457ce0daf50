#pragma once

#include <functional>

#include "engine/services/SystemControl.h"

namespace engine {

// The simulated system's bars and orientation, as the app set them (the window draws the status bar
// from this), and the app's request to end, which the host turns into the exit event.
class SimSystemControl : public SystemControl {
  public:
    explicit SimSystemControl(std::function<void()> onExitRequest = {});

    void setStatusBar(bool visible, StatusBarStyle style) override;
    bool statusBarVisible() const override { return statusBarVisible_; }
    StatusBarStyle statusBarStyle() const override { return statusBarStyle_; }
    void setSystemUiMode(SystemUiMode mode) override { systemUiMode_ = mode; }
    SystemUiMode systemUiMode() const override { return systemUiMode_; }
    Orientation orientation() const override { return orientation_; }
    void requestExit() override;

    // The host turns the device.
    void setOrientation(Orientation o) { orientation_ = o; }
    // Whether the app asked to end since the host last looked; for hosts that poll.
    bool exitRequested() const { return exitRequested_; }
    void setExitHandler(std::function<void()> onExitRequest) { onExitRequest_ = std::move(onExitRequest); }

  private:
    std::function<void()> onExitRequest_;
    bool statusBarVisible_ = true;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    SystemUiMode systemUiMode_ = SystemUiMode::Default;
    Orientation orientation_ = Orientation::Portrait;
    bool exitRequested_ = false;
};

const char* statusBarStyleName(StatusBarStyle style);
const char* systemUiModeName(SystemUiMode mode);

}  // namespace engine
