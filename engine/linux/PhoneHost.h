#pragma once
// The app on a Linux phone's screen: one SDL window on the Wayland session, full screen and at the
// screen's own pixel density, with the renderer's frame shown unscaled (where the window later changes
// size, as placeFrame puts it). Fingers are touches (a mouse or
// the compositor's pointer arrives as a finger too); Escape and the AC Back key are the back key; the
// window losing focus or being hidden suspends the app, getting them back resumes it; the on-screen
// keyboard is asked for while a text field has the keyboard focus. The loop sleeps until the next event
// or the next thing due, and looks at the notification list about once a second.

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/display/Group.h"
#include "engine/linux/Haptics.h"
#include "engine/linux/LinuxPhone.h"
#include "engine/linux/ScreenTexture.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// The window and its renderer, opened before the app so the phone's profile can follow its size.
class PhoneScreen {
  public:
    // Full screen unless `windowed` (a desktop session, for trying the phone build out).
    static std::unique_ptr<PhoneScreen> open(const char* title, bool windowed);
    ~PhoneScreen();
    PhoneScreen(const PhoneScreen&) = delete;
    PhoneScreen& operator=(const PhoneScreen&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Device pixels of the window, and device pixels per window point (the compositor's scale).
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const;

  private:
    PhoneScreen() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

class PhoneHost {
  public:
    PhoneHost(PhoneScreen& screen, const DeviceProfile& device, WallClock& wall, LinuxPhone& phone,
              Haptics& haptics);
    ~PhoneHost();
    PhoneHost(const PhoneHost&) = delete;
    PhoneHost& operator=(const PhoneHost&) = delete;

    Runtime& runtime() { return runtime_; }
    // Starts the app and runs until it exits; the process's exit status.
    int run(std::optional<NotificationEvent> launchNotification);
    // A notification the user tapped, handed to the running app: resumed, raised, then told.
    void openNotification(const NotificationEvent& event);
    // Another start of the app (the launcher, a relayed tap) asked this one to come forward.
    void comeForward(const std::optional<NotificationEvent>& tapped);

    static constexpr double kToastMs = 2000;

  private:
    double realRunMs() const;
    int waitTimeoutMs() const;
    // Waits for the next event or the next thing due and handles what came; false once the app is closed.
    bool pumpEvents();
    void handle(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& k);
    void handleFinger(const SDL_TouchFingerEvent& f);
    Point toContent(float x, float y) const;
    void suspend(const char* why);
    void resume(const char* why);
    void followTextFocus();
    void showToast(const std::string& text);
    void updateToast();
    void present(bool force);

    PhoneScreen& screen_;
    WallClock& wall_;
    LinuxPhone& phone_;
    Haptics& haptics_;
    Runtime runtime_;
    ScreenTexture texture_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    std::uint64_t startTicks_ = 0;
    double suspendedMs_ = 0;  // real time spent suspended: the run clock stands still meanwhile
    std::uint64_t suspendedSince_ = 0;
    double lastFrameMs_ = 0;
    double lastNotificationCheckMs_ = -1e9;
    bool textInputOn_ = false;
    GroupPtr toast_;
    double toastUntil_ = 0;
};

}  // namespace engine
