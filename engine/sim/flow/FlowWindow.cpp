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
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "flow window: cannot start SDL video: %s (use --headless)\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<FlowWindow> w(new FlowWindow());
    w->scale_ = scale;
    if (w->scale_ <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        int longest = std::max(device.pixelWidth, device.pixelHeight);
        w->scale_ = std::min(1.0, std::min(usable.w, usable.h) * 0.92 / std::max(1, longest));
    }
    w->window_ =
        SDL_CreateWindow((device.appName + " flow").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, static_cast<int>(std::lround(device.pixelWidth * w->scale_))),
                         std::max(1, static_cast<int>(std::lround(device.pixelHeight * w->scale_))), 0);
    if (!w->window_) {
        std::fprintf(stderr, "flow window: cannot open the window: %s\n", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        std::fprintf(stderr, "flow window: no software renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    return w;
}

FlowWindow::~FlowWindow() {
    screen_.release();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void FlowWindow::fitWindow(int pixelWidth, int pixelHeight) {
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(pixelWidth * scale_))),
                      std::max(1, static_cast<int>(std::lround(pixelHeight * scale_))));
}

void FlowWindow::show(Runtime& runtime) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closed_ = true;
            SDL_HideWindow(window_);
        }
    }
    if (closed_) return;

    runtime.render();
    const Image& frame = runtime.renderer().frame();
    if (screen_.show(renderer_, frame) == ScreenTexture::Shown::Resized)
        fitWindow(frame.width(), frame.height());

    // A new run starts its clock at 0; the time since the last frame is what the flow let pass.
    double now = runtime.now();
    double pause = (&runtime == last_) ? now - lastMs_ : 0;
    last_ = &runtime;
    lastMs_ = now;
    if (pause > 0) SDL_Delay(static_cast<Uint32>(std::min(pause, kMaxPauseMs)));
}

}  // namespace engine
