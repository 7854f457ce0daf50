#pragma once
// The phone without a window, for tests, screenshots and the UI-flow runner. Both clocks are virtual and move
// only when told: advance() runs the frame loop at 60 frames a second of virtual time, so every timing is
// exact and instant. Touches are injected at content points, keys by name, system events by call.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/sim/ShadeTapping.h"
#include "engine/sim/services/PhoneChrome.h"
#include "engine/sim/services/SimPhone.h"

namespace engine {

class HeadlessHost {
  public:
    // `wall` (and `phone`, when given) belong to the caller and outlive the host: they are the phone's, and a
    // later run of the app finds them as this one left them. Without a phone the app gets no services; with
    // one, the phone's own drawing (status bar, sheets, banner, shade) lies over the stage.
    HeadlessHost(const DeviceProfile& device, WallClock& wall, SimPhone* phone = nullptr);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Runtime& runtime() { return runtime_; }
    SimPhone* phone() { return phone_; }
    // Null without a phone.
    PhoneChrome* chrome() { return chrome_.get(); }

    // The application-start event, with the notification that launched the app, if one did. An app that reads
    // its launch arguments while it is installed (before this call) needs them set first, as a phone does:
    // runtime().setLaunchNotification(...) before installing; a notification given here replaces that one.
    bool start(std::optional<NotificationEvent> launchNotification = std::nullopt);
    bool suspend();
    bool resume();
    // The exit event; the app is closed afterwards.
    bool exit();
    bool closed() const { return runtime_.state() == AppState::Closed; }

    // Lets `ms` of time pass. With the app in the foreground: frame by frame, both clocks. Suspended or
    // closed: the wall clock alone (notifications still come due).
    void advance(double ms);
    // Moves the wall clock alone, as when the phone sleeps; notifications that come due are delivered.
    void advanceWall(double seconds);

    // A finger at a content point. Each returns whether an object handled it. Ignored unless the app is
    // in the foreground.
    bool press(Point p, int id = 0);
    bool move(Point p, int id = 0);
    bool release(Point p, int id = 0);
    // Down then up; returns whether the app handled the key (or a phone sheet took it).
    bool pressKey(const std::string& name);
    bool key(const std::string& name, KeyPhase phase);
    bool key(const KeyEvent& event);
    // Text typed on the keyboard, to the control with the keyboard focus; false when none takes it.
    bool typeText(const std::string& utf8);

    void setOrientation(Orientation orientation);

    // Taps the shade entry at `index` and does what the phone does: hands the notification to the running
    // app, resuming it first when suspended. A cold start (the app is closed) is left to the caller, who
    // starts a new run with the returned event as launch notification.
    ShadeTap tapNotification(std::size_t index);

    // Draws the current frame (when anything changed) and writes it as PNG.
    bool saveScreenshot(const std::string& path);

    bool animating() const { return runtime_.animating(); }
    std::uint64_t frames() const { return frames_; }

  private:
    bool raise(SystemEventType type);
    void frame(std::int64_t stepUs);
    void settle();
    AppRunState runState() const;

    WallClock& wall_;
    SimPhone* phone_;
    Runtime runtime_;
    std::unique_ptr<PhoneChrome> chrome_;  // after the runtime: it leaves the stage first
    std::uint64_t frames_ = 0;
    // The run clock in whole microseconds, so frame times add up without rounding (60 frames a second).
    static constexpr std::int64_t kFrameUs = 16'667;
    std::int64_t runUs_ = 0;
};

}  // namespace engine
