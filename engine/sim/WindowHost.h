#pragma once
// The simulator window (SDL2): the device's screen drawn from the renderer's frame, scaled to fit the
// desktop; only what the renderer drew again is copied to the window. The mouse is the finger. Esc and
// Backspace are the Android back key, F the screenshot key (the app decides what it does); Ctrl+S suspends
// and resumes the app, Ctrl+R turns the device. The close box raises exit. Between frames the loop sleeps in
// SDL_WaitEventTimeout until the next event or the next thing due (a frame while something moves, a timer, a
// notification), so a still screen costs no CPU.

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/sim/ScreenWindow.h"
#include "engine/sim/services/PhoneChrome.h"
#include "engine/sim/services/SimPhone.h"

namespace engine {

class WindowHost {
  public:
    // `scale` is window pixels per device pixel; 0 fits the desktop.
    WindowHost(const DeviceProfile& device, WallClock& wall, SimPhone* phone, double scale = 0);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window; false (one console line) without a display.
    bool open();
    Runtime& runtime() { return runtime_; }

    // Every SDL event goes to the filters first (native text fields, the notification shade); a filter that
    // returns true takes the event.
    void addEventFilter(std::function<bool(const SDL_Event&)> filter) {
        filters_.push_back(std::move(filter));
    }

    // Starts the app and runs until it exits. Returns the process's exit status.
    int run(std::optional<NotificationEvent> launchNotification = std::nullopt);

  private:
    double realRunMs() const;
    int waitTimeoutMs() const;
    void handle(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& k);
    Point toContent(int windowX, int windowY) const;
    void toggleSuspend();
    void rotate();
    void present(bool force);
    void updateTitle();

    WallClock& wall_;
    SimPhone* phone_;
    Runtime runtime_;
    std::unique_ptr<PhoneChrome> chrome_;  // after the runtime: it leaves the stage first
    double requestedScale_;
    std::string title_;  // the app's name and the keys
    double scale_ = 1;
    ScreenWindow screen_;
    SDL_Window* window_ = nullptr;  // the screen's
    std::vector<std::function<bool(const SDL_Event&)>> filters_;
    std::uint64_t startTicks_ = 0;  // SDL performance counter at start
    double suspendedMs_ = 0;        // real time spent suspended: the run clock stands still meanwhile
    std::uint64_t suspendedSince_ = 0;
    double lastFrameMs_ = 0;
    bool mouseDown_ = false;
};

}  // namespace engine
