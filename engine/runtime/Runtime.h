#pragma once
// The phone as the app sees it: the stage, the scene manager, timers, transitions, both clocks, the random
// generator, touch focus, the app's event handlers and the platform services. A host (the simulator window,
// the headless host, a phone port) owns one, moves its clocks, feeds it events and calls step() once a frame.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/device/DeviceProfile.h"
#include "engine/display/Stage.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/RunClock.h"
#include "engine/runtime/SystemEvent.h"
#include "engine/runtime/Timers.h"
#include "engine/runtime/Transitions.h"
#include "engine/runtime/WallClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/NotificationEvent.h"
#include "engine/services/Services.h"
#include "engine/services/SystemControl.h"

namespace engine {

enum class AppState { NotStarted, Active, Suspended, Closed };

class Runtime {
  public:
    static constexpr double framesPerSecond = 60;
    static constexpr double frameMs = 1000.0 / framesPerSecond;

    // The wall clock is the phone's: it outlives a run of the app (and keeps going while the app is closed).
    Runtime(const DeviceProfile& device, WallClock& wall, Services services = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Stage& stage() { return *stage_; }
    const Stage& stage() const { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    const DeviceProfile& device() const { return device_; }
    SceneManager& scenes() { return scenes_; }
    Timers& timers() { return timers_; }
    const Timers& timers() const { return timers_; }
    Transitions& transitions() { return transitions_; }
    TouchDispatcher& touches() { return touches_; }
    const RunClock& runClock() const { return runClock_; }
    WallClock& wallClock() { return wall_; }
    const WallClock& wallClock() const { return wall_; }
    Random& random() { return random_; }
    Services& services() { return services_; }
    Renderer& renderer() { return *renderer_; }

    // Keeps the app for the run. At the end the scenes are destroyed first, then the app, then the rest of
    // the runtime: scene handlers and the app may still use timers, transitions and the stage meanwhile.
    void adoptApp(std::shared_ptr<void> app) { app_ = std::move(app); }

    // Milliseconds on the run clock.
    double now() const { return runClock_.now(); }

    // The app's handlers. Setting an empty function unregisters.
    void setSystemEventHandler(std::function<void(const SystemEvent&)> handler);
    // Every key; the handler returns whether it handled the key, which goes back to the host.
    void setKeyHandler(std::function<bool(const KeyEvent&)> handler);
    // Native controls (a text field with the keyboard focus, a modal alert) see every key before the app,
    // latest first; one that returns true takes the key. Returns an id for removeKeyInterceptor.
    int addKeyInterceptor(std::function<bool(const KeyEvent&)> interceptor);
    void removeKeyInterceptor(int id);
    // Typed text (UTF-8, accents and dead keys already composed by the desktop) goes to this handler, set by
    // the control that has the keyboard focus. Setting an empty function unregisters.
    void setTextInputHandler(std::function<void(const std::string&)> handler);
    // Whether a control has the keyboard focus (a text input handler is set).
    bool hasTextInputFocus() const { return static_cast<bool>(textHandler_); }
    // Resize events (the device turned). Returns an id for removeResizeListener.
    int addResizeListener(std::function<void(const ResizeEvent&)> listener);
    void removeResizeListener(int id);

    // The notification that launched the app, if a tapped notification did. A host sets it before the app is
    // installed, as a phone hands launch arguments to the process at start.
    const std::optional<NotificationEvent>& launchNotification() const { return launchNotification_; }
    void setLaunchNotification(std::optional<NotificationEvent> n) { launchNotification_ = std::move(n); }

    // Asks the app to exit. The exit event is raised once the current handler has returned (the host calls
    // applyExitRequest after each event it delivers, and step() does at each frame); then the host's loop
    // ends.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }
    // Raises the exit event if one was asked for and the app is not closed yet. Returns whether it did.
    bool applyExitRequest();

    AppState state() const { return state_; }

    // Host side. Raises a lifecycle event (start, suspend, resume, exit) and keeps the app's state; an event
    // that does not fit the state (resume while active, anything after exit) is ignored with a console line.
    bool raise(SystemEventType type);
    // Delivers a key to the interceptors, then to the app's key handler; returns whether it was handled.
    bool key(const KeyEvent& event);
    // Delivers typed text to the focused control; returns whether one took it.
    bool textInput(const std::string& utf8);
    // Turns the device: the stage takes the new screen and resize listeners are told.
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return orientation_; }
    // Sets the run clock (host side; it never goes back).
    void setRunTime(double ms);
    // One frame at the run clock's time: timers, transitions, the scene cross-fade.
    void step();
    // Work that can wait until the phone is idle (nothing moves, no finger down; a transition still in its
    // delay does not move): a frame step runs at most one queued task, in the order they were queued, when
    // it finds the phone idle.
    void whenIdle(std::function<void()> task);
    bool hasIdleWork() const { return !idleTasks_.empty(); }
    // Whether something moves: a running transition or a cross-fade (a frame is due soon).
    bool animating() const { return transitions_.anyRunning() || scenes_.changing(); }
    // Draws the stage when anything changed since the last frame. Returns whether it drew.
    bool render(bool force = false);

  private:
    DeviceProfile device_;
    StagePtr stage_;
    RunClock runClock_;
    WallClock& wall_;
    Random random_;
    Timers timers_;
    Transitions transitions_;
    SceneManager scenes_;
    TouchDispatcher touches_;
    Services services_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<void> app_;
    std::function<void(const SystemEvent&)> systemHandler_;
    std::function<bool(const KeyEvent&)> keyHandler_;
    std::map<int, std::function<void(const ResizeEvent&)>> resizeListeners_;
    int nextResizeId_ = 1;
    std::map<int, std::function<bool(const KeyEvent&)>> keyInterceptors_;
    int nextInterceptorId_ = 1;
    std::function<void(const std::string&)> textHandler_;
    std::optional<NotificationEvent> launchNotification_;
    std::deque<std::function<void()>> idleTasks_;
    AppState state_ = AppState::NotStarted;
    Orientation orientation_ = Orientation::Portrait;
    bool exitRequested_ = false;
};

// The device turned a quarter: pixel size swapped, insets moved with the screen.
DeviceProfile rotatedDevice(const DeviceProfile& portrait, Orientation orientation);

}  // namespace engine
