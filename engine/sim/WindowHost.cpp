/*
 * Runs the app in a desktop window against the real clock. run() loops: sleep until an SDL event
 * or the end of waitTimeoutMs(), handle the queued events, step the app if it is active, update
 * the phone and its chrome, then present what was drawn. The app's time is realRunMs(), the time
 * since the start less the suspended spans that toggleSuspend() adds up, so suspending and
 * resuming have to go through it. Handlers only request an exit; it takes effect at
 * applyExitRequest().
 */
#include "engine/sim/WindowHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/sim/ShadeTapping.h"

namespace engine {

namespace {

// After the app's name in the title bar.
constexpr const char* kHelp =
    "  |  Esc/Backspace: back  F: screenshot  Ctrl+S: suspend/resume  Ctrl+R: rotate  Ctrl+N: "
    "notifications";

// SDL gives an unknown key an empty name, which handleKey() drops. The cast is needed because
// tolower() is undefined for most negative values, and a signed char can hold them.
std::string lowerName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

WindowHost::WindowHost(const DeviceProfile& device, WallClock& wall, SimPhone* phone, double scale)
    : wall_(wall),
      phone_(phone),
      runtime_(device, wall, phone ? phone->services() : Services{}),
      requestedScale_(scale),
      title_(device.appName + kHelp) {
    if (phone_) {
        phone_->control().setExitHandler([this] { runtime_.requestExit(); });
        chrome_ = std::make_unique<PhoneChrome>(runtime_.stage(), *phone_);
        chrome_->onShadeTap = [this](std::size_t index) {
            // A closed app closes the window, so a tap here never cold-starts it.
            tapShadeEntry(*phone_, runtime_, index, [this] { toggleSuspend(); });
            chrome_->setShadeShown(false);
        };
    }
}

WindowHost::~WindowHost() {
    // The handler captured `this`, and the phone is not owned here.
    if (phone_) phone_->control().setExitHandler({});
    chrome_.reset();
}

bool WindowHost::open() {
    if (!ScreenWindow::startVideo("window")) return false;
    const Stage& stage = runtime_.stage();
    if (!screen_.open(title_, stage.pixelWidth(), stage.pixelHeight(), requestedScale_)) return false;
    // screen_ stays the owner of the window. Its scale replaces the requested one, which may be 0,
    // and toContent() divides by it.
    window_ = screen_.window();
    scale_ = screen_.scale();
    return true;
}

// Needs startTicks_ from run(). A suspension still going on is not yet taken off, so the value
// holds only while the app is active, which both callers test first. Ten seconds with four of them
// suspended give 6000.
double WindowHost::realRunMs() const {
    double ms = static_cast<double>(SDL_GetPerformanceCounter() - startTicks_) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency());
    return ms - suspendedMs_;
}

int WindowHost::waitTimeoutMs() const {
    // Idle: wake now and then for the phone (notifications, prompts getting ready); that costs nothing.
    double wait = 1000;
    if (runtime_.state() == AppState::Active) {
        double now = realRunMs();
        // Never more than 60 frames a second, even for a timer that repeats with no delay.
        double nextFrame = lastFrameMs_ + Runtime::frameMs;
        if (runtime_.animating() || runtime_.hasIdleWork()) wait = std::min(wait, nextFrame - now);
        // A timer due before the next frame is put off to it. Taking a frame as 16 ms, with the
        // last one at 1000, now 1005 and a timer due at 1002: max(1002, 1016) - 1005 = 11 ms.
        if (auto due = runtime_.timers().nextDue()) wait = std::min(wait, std::max(*due, nextFrame) - now);
    }
    if (phone_) {
        // Only the front entry is looked at, so the list must have the soonest first. This
        // shortens the wait of a suspended app too.
        auto pending = phone_->notifications().pending();
        if (!pending.empty())
            wait = std::min(wait, (pending.front().dueAt - wall_.milliseconds() / 1000.0) * 1000.0);
    }
    // Rounded up so the loop doesn't wake a fraction early and spin. An overdue moment gives 0,
    // since SDL takes a negative timeout as waiting without end.
    return std::max(0, static_cast<int>(std::ceil(wait)));
}

Point WindowHost::toContent(int windowX, int windowY) const {
    Point pixel{windowX / scale_, windowY / scale_};
    return runtime_.stage().area().toContent(pixel);
}

void WindowHost::updateTitle() {
    std::string title = title_;
    if (runtime_.state() == AppState::Suspended) title += "  [suspended]";
    SDL_SetWindowTitle(window_, title.c_str());
}

void WindowHost::toggleSuspend() {
    if (runtime_.state() == AppState::Active) {
        // Read before the event is raised, so the time the app's suspend handlers take counts as
        // suspended.
        suspendedSince_ = SDL_GetPerformanceCounter();
        runtime_.raise(SystemEventType::ApplicationSuspend);
    } else if (runtime_.state() == AppState::Suspended) {
        suspendedMs_ += static_cast<double>(SDL_GetPerformanceCounter() - suspendedSince_) * 1000.0 /
                        static_cast<double>(SDL_GetPerformanceFrequency());
        runtime_.raise(SystemEventType::ApplicationResume);
    }
    updateTitle();
}

void WindowHost::rotate() {
    Orientation next =
        runtime_.orientation() == Orientation::Portrait ? Orientation::Landscape : Orientation::Portrait;
    if (phone_) phone_->control().setOrientation(next);
    runtime_.setOrientation(next);  // the next frame is of the new size, and the window takes it
}

void WindowHost::handleKey(const SDL_KeyboardEvent& k) {
    bool down = k.type == SDL_KEYDOWN;
    bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    if (ctrl && (k.keysym.sym == SDLK_s || k.keysym.sym == SDLK_r || k.keysym.sym == SDLK_n)) {
        // Repeats and releases of a shortcut end here too, so holding Ctrl+S toggles once.
        if (!down || k.repeat) return;
        if (k.keysym.sym == SDLK_s) toggleSuspend();
        if (k.keysym.sym == SDLK_r) rotate();
        if (k.keysym.sym == SDLK_n && chrome_) chrome_->setShadeShown(!chrome_->shadeShown());
        return;
    }
    std::string name;
    switch (k.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            name = "back";
            break;
        default:
            name = lowerName(k.keysym.sym);
            break;
    }
    if (name.empty()) return;
    KeyEvent event{name, down ? KeyPhase::Down : KeyPhase::Up, lowerName(k.keysym.sym), ctrl,
                   (k.keysym.mod & KMOD_SHIFT) != 0};
    if (phone_ && phone_->sheets().takeBackKey(event)) return;
    bool handled = runtime_.key(event);
    // Only the release decides. The state is tested again because the key's handler may have
    // suspended the app, and toggleSuspend() would then wake it.
    if (name == "back" && !down && !handled && runtime_.state() == AppState::Active) {
        // What the phone does with a back press the app leaves alone: the app goes to the background.
        std::fprintf(stderr,
                     "window: the app did not handle the back key; the phone sends it to the background\n");
        toggleSuspend();
    }
}

void WindowHost::handle(const SDL_Event& e) {
    // The first filter that returns true keeps the event from everything below.
    for (auto& filter : filters_)
        if (filter(e)) return;
    bool active = runtime_.state() == AppState::Active;
    switch (e.type) {
        case SDL_QUIT:
            runtime_.requestExit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The shade is the phone's: it takes the finger even while the app is in the background.
            if (e.button.button == SDL_BUTTON_LEFT && (active || (chrome_ && chrome_->shadeShown()))) {
                // Moves and the release are passed on only after such a press, and then even if
                // the app was suspended meanwhile, so the touch gets its end.
                mouseDown_ = true;
                runtime_.touches().press(toContent(e.button.x, e.button.y), 0, runtime_.now());
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) runtime_.touches().move(toContent(e.motion.x, e.motion.y), 0, runtime_.now());
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                runtime_.touches().release(toContent(e.button.x, e.button.y), 0, runtime_.now());
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            runtime_.textInput(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                screen_.invalidate();
                present(true);
            }
            break;
        default:
            break;
    }
    runtime_.applyExitRequest();
}

void WindowHost::present(bool force) {
    bool drew = runtime_.render();
    if (!drew && !force) return;
    // What was drawn again, or (forced, nothing new drawn) the whole frame.
    static const std::vector<PixelRect> kWhole;
    screen_.show(runtime_.renderer().frame(), drew ? runtime_.renderer().drawnRects() : kWhole);
}

int WindowHost::run(std::optional<NotificationEvent> launchNotification) {
    if (!window_ && !open()) return 1;
    // Set before the start event, so the time start-up takes is part of the app's clock.
    startTicks_ = SDL_GetPerformanceCounter();
    if (launchNotification) runtime_.setLaunchNotification(std::move(launchNotification));
    runtime_.raise(SystemEventType::ApplicationStart);
    present(true);
    while (runtime_.state() != AppState::Closed) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitTimeoutMs())) {
            handle(e);
            // Empties the queue first, so a burst of mouse moves costs one frame.
            while (runtime_.state() != AppState::Closed && SDL_PollEvent(&e))
                handle(e);
        }
        if (runtime_.state() == AppState::Closed) break;
        if (runtime_.state() == AppState::Active) {
            // One reading serves the app's clock and lastFrameMs_, so the time step() takes counts
            // towards the wait for the next frame.
            double now = realRunMs();
            runtime_.setRunTime(now);
            runtime_.step();
            lastFrameMs_ = now;
        }
        // Runs for a suspended app as well, so its notifications still come due.
        if (phone_) phone_->frame(wall_.seconds(), appRunState(runtime_.state()));
        if (chrome_) chrome_->update(wall_.seconds(), runtime_.now());
        runtime_.applyExitRequest();
        present(false);
    }
    return 0;
}

}  // namespace engine
