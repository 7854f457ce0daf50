#include "engine/sim/flow/FlowWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Longer pauses (a wait of minutes on the virtual clock) are cut short: the watcher sees the change anyway.
constexpr double kMaxPauseMs = 1000;
}  // namespace

std::unique_ptr<FlowWindow> FlowWindow::open(const DeviceProfile& device, double scale) {
    // The window host's way of showing the screen, so a flow watched in a window costs what the app does.
    if (!ScreenWindow::startVideo("flow window")) return nullptr;
    std::unique_ptr<FlowWindow> w(new FlowWindow());
    if (scale <= 0) {
        // Room for the device turned either way.
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        int longest = std::max(device.pixelWidth, device.pixelHeight);
        scale = std::min(1.0, std::min(usable.w, usable.h) * 0.92 / std::max(1, longest));
    }
    if (!w->screen_.open(device.appName + " flow", device.pixelWidth, device.pixelHeight, scale))
        return nullptr;
    return w;
}

FlowWindow::~FlowWindow() = default;

void FlowWindow::show(Runtime& runtime) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closed_ = true;
            SDL_HideWindow(screen_.window());
        }
    }
    if (closed_) return;

    // A new run has a new renderer: its first frame is drawn whole.
    if (&runtime != last_) screen_.invalidate();
    if (runtime.render())
        screen_.show(runtime.renderer().frame(), runtime.renderer().drawnRects());
    else if (&runtime != last_)
        screen_.show(runtime.renderer().frame(), {});

    // A new run starts its clock at 0; the time since the last frame is what the flow let pass.
    double now = runtime.now();
    double pause = (&runtime == last_) ? now - lastMs_ : 0;
    last_ = &runtime;
    lastMs_ = now;
    if (pause > 0) SDL_Delay(static_cast<Uint32>(std::min(pause, kMaxPauseMs)));
}

}  // namespace engine
