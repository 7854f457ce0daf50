/*
 * Opens the SDL window and runs the app's main loop on it. run() raises the start event; then each
 * turn pumpEvents() sleeps until an event or a deadline, handle() turns SDL events into touches,
 * keys, text, suspends and resumes, and the runtime is stepped if it is Active. The runtime's
 * state ties the methods together: suspend() acts only from Active, resume() only from Suspended,
 * and keys, text and finger moves reach the app only while it is Active. Frames reach the window
 * through present(), by way of the screen texture.
 */
#include "engine/linux/PhoneHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/display/Display.h"
#include "engine/linux/FramePlacement.h"

namespace engine {

namespace {

// SDL's name for the key in lower case: "Escape" becomes "escape". A key SDL has no name for gives
// an empty string.
std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a non-ASCII name can be as plain char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Turns performance counter ticks into seconds: 3,000,000 ticks at 1,000,000 a second are 3.0.
// `from` must not be later than `to`, since the unsigned difference would wrap round to a huge
// number.
double secondsBetween(std::uint64_t from, std::uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<PhoneScreen> PhoneScreen::open(const char* title, bool windowed) {
    // The pointer of a desktop or a test session is a finger; a real finger makes no mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, title);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "phone: cannot start SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    // From here an early return destroys the partly built screen; the destructor's null checks let
    // it undo just what was made.
    std::unique_ptr<PhoneScreen> screen(new PhoneScreen());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    screen->window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 360, 720, flags);
    if (!screen->window_) {
        std::fprintf(stderr, "phone: cannot open the window: %s\n", SDL_GetError());
        return nullptr;
    }
    // The phone's GPU when it has one; the frame is drawn by cairo either way, SDL only shows it.
    screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer, SDL's software one still shows the frames.
    if (!screen->renderer_)
        screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!screen->renderer_) {
        std::fprintf(stderr, "phone: no renderer for the window: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL starts with text input on, which would keep the on-screen keyboard up.
    SDL_StopTextInput();
    // The compositor sizes a full-screen window in its first configure events.
    SDL_Event e;
    // Polling lets SDL take in those events before the caller reads the window's size. The events
    // themselves are dropped, and the limit of 20 keeps a steady stream from holding up the start.
    for (int i = 0; i < 20 && SDL_PollEvent(&e); ++i) {
    }
    return screen;
}

// Goes in the reverse order of open(): the renderer before the window it draws to, and SDL itself
// last.
PhoneScreen::~PhoneScreen() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int PhoneScreen::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int PhoneScreen::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Window 360 points wide with 1080 device pixels: 3. A window that reports no width gives 1 rather
// than a division by zero.
double PhoneScreen::scale() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    return points > 0 ? static_cast<double>(pixelWidth()) / points : 1;
}

// The screen, clock, phone and haptics are kept by reference, so they must outlive the host.
PhoneHost::PhoneHost(PhoneScreen& screen, const DeviceProfile& device, WallClock& wall, LinuxPhone& phone,
                     Haptics& haptics)
    : screen_(screen),
      wall_(wall),
      phone_(phone),
      haptics_(haptics),
      runtime_(device, wall, phone.services()) {
    phone_.onExitRequest = [this] { runtime_.requestExit(); };
    phone_.onToast = [this](const std::string& text) { showToast(text); };
    phone_.notifications().onTapped = [this](const NotificationEvent& event) { openNotification(event); };
}

// The phone outlives the host, so the callbacks that captured `this` are emptied first. The
// texture is released here, while the screen's renderer still exists.
PhoneHost::~PhoneHost() {
    phone_.onExitRequest = {};
    phone_.onToast = {};
    phone_.notifications().onTapped = {};
    if (toast_) toast_->removeSelf();
    texture_.release();
}

// Milliseconds since run() began, less the suspensions that have ended: 10 s after the start, with
// one finished pause of 4 s, it is 6000. resume() adds each pause when it is over.
double PhoneHost::realRunMs() const {
    return secondsBetween(startTicks_, SDL_GetPerformanceCounter()) * 1000.0 - suspendedMs_;
}

// How long pumpEvents() may sleep. Animations and a toast need the next frame; a timer needs its
// due time, but no sooner than the next frame, so an overdue timer cannot make the loop spin
// faster than the frame rate.
int PhoneHost::waitTimeoutMs() const {
    // Idle, the loop still wakes each second for the notification list and the session bus.
    double wait = 1000;
    if (runtime_.state() == AppState::Active) {
        double now = realRunMs();
        double nextFrame = lastFrameMs_ + Runtime::frameMs;
        if (runtime_.animating() || toast_) wait = std::min(wait, nextFrame - now);
        if (auto due = runtime_.timers().nextDue()) wait = std::min(wait, std::max(*due, nextFrame) - now);
    }
    // Rounded up so the loop does not wake just before the deadline: 6.5 ms left becomes 7. A
    // deadline already past gives 0, which makes the wait a plain poll.
    return std::max(0, static_cast<int>(std::ceil(wait)));
}

// Goes from window fraction to window pixel, then through the placement to a pixel of the frame,
// then to content units. It must use the same placeFrame inputs as ScreenTexture::show, or touches
// would land beside what is drawn.
Point PhoneHost::toContent(float x, float y) const {
    // Finger positions are fractions of the window; the frame lies in it as the screen texture shows it.
    const Stage& stage = runtime_.stage();
    const int windowWidth = screen_.pixelWidth(), windowHeight = screen_.pixelHeight();
    const FramePlacement place =
        placeFrame(stage.pixelWidth(), stage.pixelHeight(), windowWidth, windowHeight);
    return stage.area().toContent({place.frameX(x * windowWidth), place.frameY(y * windowHeight)});
}

// Losing the focus and being hidden can both be reported for one change; the state check lets only
// the first through, so suspendedSince_ keeps the true start.
void PhoneHost::suspend(const char* why) {
    if (runtime_.state() != AppState::Active) return;
    std::fprintf(stderr, "phone: suspended (%s)\n", why);
    suspendedSince_ = SDL_GetPerformanceCounter();
    // Touches are cancelled before the suspend event, and the finger map is emptied, so later
    // moves and lifts of those fingers are ignored.
    runtime_.touches().cancelAll(runtime_.now());
    fingers_.clear();
    runtime_.raise(SystemEventType::ApplicationSuspend);
}

// Does nothing unless suspended, so callers may use it freely. The forced present shows the frame
// again even if the app changed nothing.
void PhoneHost::resume(const char* why) {
    if (runtime_.state() != AppState::Suspended) return;
    std::fprintf(stderr, "phone: resumed (%s)\n", why);
    suspendedMs_ += secondsBetween(suspendedSince_, SDL_GetPerformanceCounter()) * 1000.0;
    runtime_.raise(SystemEventType::ApplicationResume);
    present(true);
}

// The app is resumed before the event is dispatched, so its listener runs in an active app. The
// exit request is applied here because this can be called from outside handle().
void PhoneHost::openNotification(const NotificationEvent& event) {
    resume("a notification was tapped");
    SDL_RaiseWindow(screen_.window());
    phone_.notifications().dispatch(event);
    runtime_.applyExitRequest();
}

void PhoneHost::comeForward(const std::optional<NotificationEvent>& tapped) {
    if (tapped) return openNotification(*tapped);
    resume("the app was started again");
    SDL_RaiseWindow(screen_.window());
}

// Calls SDL only when the wish changes. textInputOn_ starts false, matching the SDL_StopTextInput
// in PhoneScreen::open(); a suspended app counts as not wanting the keyboard.
void PhoneHost::followTextFocus() {
    bool wanted = runtime_.hasTextInputFocus() && runtime_.state() == AppState::Active;
    if (wanted == textInputOn_) return;
    textInputOn_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Draws the toast as a group on the app's own stage. A new toast replaces the one showing and
// starts its own kToastMs.
void PhoneHost::showToast(const std::string& text) {
    if (toast_) toast_->removeSelf();
    const ContentArea& area = runtime_.stage().area();
    toast_ = newGroup(&runtime_.stage());
    toast_->setName("platform-toast");
    // At least 20 units stay free on each side: a visible width of 640 gives 560, one of 400 gives
    // 360. The pill ends 90 units above the visible bottom.
    const double width = std::min(560.0, area.visibleWidth - 40), height = 64;
    const double x = area.centerX() - width / 2;
    const double y = area.screenOriginY + area.visibleHeight - height - 90;
    auto pill = newRoundedRect(toast_.get(), x, y, width, height, height / 2);
    pill->setFillColor(Color(0.13, 0.13, 0.13, 0.92));
    TextOptions o;
    o.text = text;
    o.x = area.centerX();
    o.y = y + height / 2;
    o.fontSize = 26;
    o.align = TextAlign::Center;
    o.color = Color(1);
    newText(toast_.get(), o)->setAnchor(0.5, 0.5);
    toastUntil_ = runtime_.now() + kToastMs;
}

void PhoneHost::updateToast() {
    if (!toast_) return;
    // Repeated after each step, since the app may have added objects on top meanwhile.
    runtime_.stage().toFront(toast_.get());
    if (runtime_.now() < toastUntil_) return;
    toast_->removeSelf();
    toast_.reset();
}

// The event carries two names: the one the app acts on, and the key's own. Escape arrives as
// "back" with "escape" beside it.
void PhoneHost::handleKey(const SDL_KeyboardEvent& k) {
    const std::string name = keyName(k.keysym.sym);
    bool back = k.keysym.sym == SDLK_AC_BACK || k.keysym.sym == SDLK_ESCAPE ||
                (k.keysym.sym == SDLK_BACKSPACE && runtime_.hasTextInputFocus());
    KeyEvent event{back ? "back" : name, k.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up, name,
                   (k.keysym.mod & KMOD_CTRL) != 0, (k.keysym.mod & KMOD_SHIFT) != 0};
    // Logged on the release only, so one press gives at most one line.
    if (!runtime_.key(event) && back && event.phase == KeyPhase::Up)
        std::fprintf(stderr, "phone: the app left the back key alone\n");
}

void PhoneHost::handleFinger(const SDL_TouchFingerEvent& f) {
    // A finger on the screen means the app is in front, whatever the focus events said.
    if (f.type == SDL_FINGERDOWN) resume("a finger on the screen");
    if (runtime_.state() != AppState::Active) return;
    Point p = toContent(f.x, f.y);
    if (f.type == SDL_FINGERDOWN) {
        // SDL's finger ids are mapped to small numbers for the runtime. Numbers are not reused
        // while a finger is down: with 0 and 1 down, lifting 0 and touching again gives 2. After
        // the last one lifts, counting restarts at 0.
        int id = fingers_.count(f.fingerId) ? fingers_[f.fingerId] : (fingers_[f.fingerId] = nextFinger_++);
        if (runtime_.touches().press(p, id, runtime_.now())) haptics_.buttonPressed();
        return;
    }
    auto it = fingers_.find(f.fingerId);
    // A finger whose press was not seen here, or was cancelled by a suspend, has no number and is
    // ignored.
    if (it == fingers_.end()) return;
    if (f.type == SDL_FINGERMOTION) {
        runtime_.touches().move(p, it->second, runtime_.now());
    } else {
        runtime_.touches().release(p, it->second, runtime_.now());
        fingers_.erase(it);
        if (fingers_.empty()) nextFinger_ = 0;
    }
}

void PhoneHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            runtime_.requestExit();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (runtime_.state() == AppState::Active) handleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            if (runtime_.state() == AppState::Active) runtime_.textInput(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    suspend("the window lost the focus");
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    suspend("the window is hidden");
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    resume("the window has the focus");
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    resume("the window is shown");
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                // The window's contents may be gone or the wrong size, so the frame is shown again
                // even when nothing in it changed.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    present(true);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // Handlers only ask for an exit; it takes effect here, once the event has been dealt with.
    runtime_.applyExitRequest();
}

// Renders, and skips the texture upload when nothing new was drawn, unless `force` asks for the
// present frame again.
void PhoneHost::present(bool force) {
    bool drew = runtime_.render();
    if (!drew && !force) return;
    texture_.show(screen_.renderer(), runtime_.renderer().frame());
}

bool PhoneHost::pumpEvents() {
    SDL_Event e;
    bool any = SDL_WaitEventTimeout(&e, waitTimeoutMs()) != 0;
    // Only the first event is waited for; the rest of the queue is drained without blocking, and
    // draining stops once the app has closed.
    for (; any && runtime_.state() != AppState::Closed; any = SDL_PollEvent(&e) != 0)
        handle(e);
    return runtime_.state() != AppState::Closed;
}

int PhoneHost::run(std::optional<NotificationEvent> launchNotification) {
    startTicks_ = SDL_GetPerformanceCounter();
    // Set before the start event, so the app's start code can already find the notification that
    // opened it.
    if (launchNotification) runtime_.setLaunchNotification(std::move(launchNotification));
    runtime_.raise(SystemEventType::ApplicationStart);
    present(true);
    while (runtime_.state() != AppState::Closed) {
        if (!pumpEvents()) break;
        double now = realRunMs();
        if (now - lastNotificationCheckMs_ >= 1000) {
            lastNotificationCheckMs_ = now;
            DesktopNotifier::dispatchPending();  // the session bus: taps, another start's call
            phone_.notifications().deliverDue(runtime_.state() == AppState::Active);
        }
        if (runtime_.state() == AppState::Active) {
            runtime_.setRunTime(now);
            runtime_.step();
            lastFrameMs_ = now;
            updateToast();
        }
        // After the step, which may have moved the text focus.
        followTextFocus();
        runtime_.applyExitRequest();
        present(false);
    }
    return 0;
}

}  // namespace engine
