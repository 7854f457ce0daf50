#pragma once
// A window that shows a flow as it plays: every frame the flow lets pass is drawn and held for its real
// duration, so a person can watch. Closing the window lets the rest of the flows run at full speed, unseen.

#include <SDL.h>

#include <memory>

#include "engine/device/DeviceProfile.h"
#include "engine/runtime/Runtime.h"
#include "engine/sim/ScreenWindow.h"

namespace engine {

class FlowWindow {
  public:
    // Nullptr, with one console line, without a display. `scale` is window pixels per device pixel; 0 fits
    // the desktop.
    static std::unique_ptr<FlowWindow> open(const DeviceProfile& device, double scale);
    ~FlowWindow();
    FlowWindow(const FlowWindow&) = delete;
    FlowWindow& operator=(const FlowWindow&) = delete;

    // Draws the runtime's screen and waits out the virtual time since the last call.
    void show(Runtime& runtime);

  private:
    FlowWindow() = default;

    ScreenWindow screen_;
    bool closed_ = false;
    const Runtime* last_ = nullptr;
    double lastMs_ = 0;
};

}  // namespace engine
