/*
 * Drives a runtime by plain calls: events, touches, keys and time go into runtime_, and their
 * consequences are finished before the call returns. That finishing is settle(), which applies an
 * exit the app asked for, then brings the phone and its chrome up to date. advance() splits time
 * into frame() steps while the app is active. The callbacks set in the constructor hold `this`, so
 * the destructor takes them away before the members go.
 */
#include "engine/sim/HeadlessHost.h"

#include <algorithm>
#include <cmath>

namespace engine {

HeadlessHost::HeadlessHost(const DeviceProfile& device, WallClock& wall, SimPhone* phone)
    : wall_(wall), phone_(phone), runtime_(device, wall, phone ? phone->services() : Services{}) {
    if (phone_) {
        phone_->control().setExitHandler([this] { runtime_.requestExit(); });
        chrome_ = std::make_unique<PhoneChrome>(runtime_.stage(), *phone_);
        // Runs inside the shade's own touch handler: the chrome is redrawn on the next frame, not from here.
        chrome_->onShadeTap = [this](std::size_t index) {
            // Raises the event directly, since resume() ends in settle(), which would update the
            // chrome here.
            tapShadeEntry(*phone_, runtime_, index,
                          [this] { runtime_.raise(SystemEventType::ApplicationResume); });
        };
    }
}

HeadlessHost::~HeadlessHost() {
    // The phone outlives the host, and this handler captured `this`.
    if (phone_) phone_->control().setExitHandler({});
    chrome_.reset();
}

AppRunState HeadlessHost::runState() const {
    return appRunState(runtime_.state());
}

void HeadlessHost::settle() {
    // Comes first so that runState() below gives the phone the state after the exit, in the same
    // call.
    runtime_.applyExitRequest();
    if (phone_) phone_->frame(wall_.seconds(), runState());
    if (chrome_) chrome_->update(wall_.seconds(), runtime_.now());
}

bool HeadlessHost::start(std::optional<NotificationEvent> launchNotification) {
    if (launchNotification) runtime_.setLaunchNotification(std::move(launchNotification));
    return raise(SystemEventType::ApplicationStart);
}

bool HeadlessHost::raise(SystemEventType type) {
    bool ok = runtime_.raise(type);
    settle();
    return ok;
}

bool HeadlessHost::suspend() {
    return raise(SystemEventType::ApplicationSuspend);
}
bool HeadlessHost::resume() {
    return raise(SystemEventType::ApplicationResume);
}
bool HeadlessHost::exit() {
    return raise(SystemEventType::ApplicationExit);
}

void HeadlessHost::frame(std::int64_t stepUs) {
    // Both clocks are moved before the app steps, so its callbacks read the time at the end of the
    // frame.
    wall_.advance(static_cast<double>(stepUs) / 1000.0);
    runUs_ += stepUs;
    runtime_.setRunTime(static_cast<double>(runUs_) / 1000.0);
    ++frames_;  // counted first, so callbacks of this frame see its number
    runtime_.step();
    settle();
}

void HeadlessHost::advance(double ms) {
    // Written as a negation so that NaN is turned away as well.
    if (!(ms > 0)) return;
    const auto total = static_cast<std::int64_t>(std::llround(ms * 1000.0));
    // A span under half a microsecond rounds to 0 and moves the wall clock alone, even with the
    // app active.
    if (runtime_.state() != AppState::Active || total <= 0) {
        // Nothing of the app runs; the phone's clock goes on.
        wall_.advance(ms);
        settle();
        return;
    }
    // The last frame lands on the target exactly, so a timer due at the target fires in this call.
    const std::int64_t target = runUs_ + total;
    // 100 ms is 100,000 us: five frames of 16,667 make 83,335, and the sixth takes the 16,665
    // left.
    while (runtime_.state() == AppState::Active && runUs_ < target)
        frame(std::min(kFrameUs, target - runUs_));
    // The app left the foreground during the run (it asked to exit): the rest passes on the wall clock.
    if (runUs_ < target) {
        wall_.advance(static_cast<double>(target - runUs_) / 1000.0);
        settle();
    }
}

void HeadlessHost::advanceWall(double seconds) {
    if (!(seconds > 0)) return;
    wall_.advance(seconds * 1000.0);
    settle();
}

bool HeadlessHost::press(Point p, int id) {
    if (runtime_.state() != AppState::Active) return false;
    bool handled = runtime_.touches().press(p, id, runtime_.now());
    settle();
    return handled;
}

bool HeadlessHost::move(Point p, int id) {
    if (runtime_.state() != AppState::Active) return false;
    bool handled = runtime_.touches().move(p, id, runtime_.now());
    settle();
    return handled;
}

bool HeadlessHost::release(Point p, int id) {
    if (runtime_.state() != AppState::Active) return false;
    bool handled = runtime_.touches().release(p, id, runtime_.now());
    settle();
    return handled;
}

bool HeadlessHost::key(const std::string& name, KeyPhase phase) {
    return key(KeyEvent{name, phase});
}

bool HeadlessHost::key(const KeyEvent& event) {
    // The phone's sheets are asked first; a key they take does not reach the app.
    if (phone_ && phone_->sheets().takeBackKey(event)) {
        settle();
        return true;
    }
    bool handled = runtime_.key(event);
    settle();
    return handled;
}

bool HeadlessHost::typeText(const std::string& utf8) {
    bool taken = runtime_.textInput(utf8);
    settle();
    return taken;
}

bool HeadlessHost::pressKey(const std::string& name) {
    // Two statements, because joining the calls with || would skip the release once the press was
    // handled.
    bool down = key(name, KeyPhase::Down);
    bool up = key(name, KeyPhase::Up);
    return down || up;
}

void HeadlessHost::setOrientation(Orientation orientation) {
    if (phone_) phone_->control().setOrientation(orientation);
    runtime_.setOrientation(orientation);
    settle();
}

ShadeTap HeadlessHost::tapNotification(std::size_t index) {
    if (!phone_) return {};
    // For a suspended app, resume() settles before the event is dispatched; the settle() below
    // covers what the event changed.
    ShadeTap tap = tapShadeEntry(*phone_, runtime_, index, [this] { resume(); });
    settle();
    return tap;
}

bool HeadlessHost::saveScreenshot(const std::string& path) {
    runtime_.render();
    return runtime_.renderer().saveScreen(path);
}

}  // namespace engine
