/*
 * Ties the app's state, clock, stage, input and drawing together for a host that drives it. The
 * host sets the run time, calls step to advance timers, transitions and scenes, and then calls
 * render; step itself does not move the clock. System events pass through raise, which guards the
 * app's state, and keys and text reach handlers only while the app is active. Handlers are copied
 * before they are called, so they may replace or remove themselves while running.
 */
#include "engine/runtime/Runtime.h"

#include <cstdio>
#include <utility>

namespace engine {

DeviceProfile rotatedDevice(const DeviceProfile& portrait, Orientation orientation) {
    if (orientation == Orientation::Portrait) return portrait;
    // Works on a copy, since the caller keeps the portrait profile and starts from it at each
    // turn; 1080 x 1920 becomes 1920 x 1080, and turns never add up.
    DeviceProfile d = portrait;
    std::swap(d.pixelWidth, d.pixelHeight);
    // Turned a quarter to the left: the top edge (notch) goes to the left.
    const Insets& p = portrait.safeAreaPx;
    d.safeAreaPx = Insets{p.right, p.top, p.left, p.bottom};
    return d;
}

// Timers, transitions and scenes share one run clock and so see the same time within a step. The
// scenes, touches and renderer are built on the stage, which must exist before them.
Runtime::Runtime(const DeviceProfile& device, WallClock& wall, Services services)
    : device_(device),
      stage_(Stage::create(device)),
      wall_(wall),
      timers_(runClock_),
      transitions_(runClock_),
      scenes_(stage_->scenes(), runClock_),
      touches_(*stage_),
      services_(services),
      renderer_(std::make_unique<Renderer>(stage_->area())) {}

Runtime::~Runtime() {
    // Scenes' destroy handlers may still use the app, timers and transitions; they go first.
    scenes_.removeAll();
    // Nothing calls back into the app from here on.
    transitions_.drop();
    timers_.cancelAll();
    systemHandler_ = nullptr;
    keyHandler_ = nullptr;
    keyInterceptors_.clear();
    textHandler_ = nullptr;
    resizeListeners_.clear();
    // The app goes last, once the handlers that may refer to it are released.
    app_.reset();
}

void Runtime::setSystemEventHandler(std::function<void(const SystemEvent&)> handler) {
    systemHandler_ = std::move(handler);
}

void Runtime::setKeyHandler(std::function<bool(const KeyEvent&)> handler) {
    keyHandler_ = std::move(handler);
}

int Runtime::addResizeListener(std::function<void(const ResizeEvent&)> listener) {
    // Ids only count up, so a removed listener's id is not given to a later one.
    int id = nextResizeId_++;
    resizeListeners_[id] = std::move(listener);
    return id;
}

void Runtime::removeResizeListener(int id) {
    resizeListeners_.erase(id);
}

int Runtime::addKeyInterceptor(std::function<bool(const KeyEvent&)> interceptor) {
    int id = nextInterceptorId_++;
    keyInterceptors_[id] = std::move(interceptor);
    return id;
}

void Runtime::removeKeyInterceptor(int id) {
    keyInterceptors_.erase(id);
}

void Runtime::setTextInputHandler(std::function<void(const std::string&)> handler) {
    textHandler_ = std::move(handler);
}

// True means a handler received the text, not that it made use of it.
bool Runtime::textInput(const std::string& utf8) {
    if (state_ != AppState::Active || utf8.empty()) return false;
    auto handler = textHandler_;
    if (!handler) return false;
    handler(utf8);
    return true;
}

bool Runtime::applyExitRequest() {
    // A request made before the app starts is refused by raise but stays set, so a later call
    // tries again.
    if (!exitRequested_ || state_ == AppState::Closed) return false;
    return raise(SystemEventType::ApplicationExit);
}

// Checks that the event fits the current state, then switches state and tells the handler. A
// second suspend in a row, for example, is refused with a console line and changes nothing.
bool Runtime::raise(SystemEventType type) {
    AppState next = state_;
    bool fits = false;
    switch (type) {
        case SystemEventType::ApplicationStart:
            fits = state_ == AppState::NotStarted;
            next = AppState::Active;
            break;
        case SystemEventType::ApplicationSuspend:
            fits = state_ == AppState::Active;
            next = AppState::Suspended;
            break;
        case SystemEventType::ApplicationResume:
            fits = state_ == AppState::Suspended;
            next = AppState::Active;
            break;
        case SystemEventType::ApplicationExit:
            fits = state_ == AppState::Active || state_ == AppState::Suspended;
            next = AppState::Closed;
            break;
    }
    if (!fits) {
        std::fprintf(stderr, "runtime: %s ignored in this state\n",
                     std::string(systemEventName(type)).c_str());
        return false;
    }
    // A finger on the screen does not survive the app leaving the foreground.
    if (next != AppState::Active) touches_.cancelAll(now());
    // Set before the handler runs, so the handler already sees the new state.
    state_ = next;
    if (type == SystemEventType::ApplicationExit) exitRequested_ = true;
    // A copy: the handler may unregister itself while it runs.
    if (auto handler = systemHandler_) handler(SystemEvent{type});
    return true;
}

bool Runtime::key(const KeyEvent& event) {
    if (state_ != AppState::Active) return false;
    // Copies: an interceptor may remove itself (a field losing the focus) while it runs.
    auto interceptors = keyInterceptors_;
    // Newest first, as ids rise with each registration. The lookup in the live map skips one that
    // an earlier interceptor has just removed; one added meanwhile waits for the next key. The
    // first to return true ends the search, and the key handler is not asked.
    for (auto it = interceptors.rbegin(); it != interceptors.rend(); ++it)
        if (keyInterceptors_.count(it->first) && it->second && it->second(event)) return true;
    auto handler = keyHandler_;
    return handler && handler(event);
}

void Runtime::setOrientation(Orientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    // The stage comes first because the renderer's area and the event's size are read from it.
    // Listeners run last and find both already turned.
    stage_->setDevice(rotatedDevice(device_, orientation));
    renderer_->setArea(stage_->area());
    ResizeEvent e{stage_->visibleWidth(), stage_->visibleHeight()};
    auto listeners = resizeListeners_;
    for (auto& [id, listener] : listeners)
        if (resizeListeners_.count(id) && listener) listener(e);
}

void Runtime::setRunTime(double ms) {
    // Time only moves forward: after 500, a call with 480 is ignored.
    if (ms > runClock_.now()) runClock_.set(ms);
}

void Runtime::step() {
    if (state_ == AppState::Closed) return;
    // Timers run first, so what they start or change is in place when transitions and scenes
    // update.
    timers_.update();
    transitions_.update();
    scenes_.update();
    // A transition still waiting out its delay moves nothing, so idle work may run before it starts.
    const bool moving = transitions_.anyMoving() || scenes_.changing();
    // At most one task runs per step, to keep its cost to a single frame, and only while nothing
    // moves or is touched. It leaves the queue before it runs, so a task may queue its own next
    // part, which then waits for a later step.
    if (!idleTasks_.empty() && state_ == AppState::Active && !moving && !touches_.anyTouching()) {
        auto task = std::move(idleTasks_.front());
        idleTasks_.pop_front();
        task();
    }
    // Comes last, so an exit asked for during this step lets the step's other work finish first.
    applyExitRequest();
}

void Runtime::whenIdle(std::function<void()> task) {
    // Empty functions are dropped here, since calling one in step would throw.
    if (task) idleTasks_.push_back(std::move(task));
}

bool Runtime::render(bool force) {
    return renderer_->render(*stage_, force);
}

}  // namespace engine
