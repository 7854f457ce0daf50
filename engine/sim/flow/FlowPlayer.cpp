/*
 * Plays one flow on a simulated phone with a windowless host for the app, and reports whether it
 * passed or which step failed and why. run() walks a list of steps and perform() carries out each
 * one, going back into run() for nested lists; a step that fails stores its reason through fail()
 * and returns false, which ends the lists above it too. Time is virtual and moves when a step asks
 * for it, mostly through advance() and waitFor(), which look at the screen between frames. The
 * phone and its clock last for the whole flow, while the host is replaced at each launch and has
 * to go before them.
 */
#include "engine/sim/flow/FlowPlayer.h"

#include <cmath>
#include <filesystem>

#include "engine/services/AtomicFile.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/flow/TreeDump.h"
#include "engine/sim/flow/Visibility.h"
#include "engine/sim/services/SimPhone.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

namespace {

// Used when a step gives no timeout of its own, and as the limit for waiting on a scene change.
constexpr double kFindTimeoutMs = 5000;
constexpr double kAnimationTimeoutMs = 10000;
// Longer than the plain search, since each round costs at least 350 ms: 200 of dragging and 150 of
// rest.
constexpr double kScrollTimeoutMs = 20000;
constexpr double kTapHoldMs = 50;
// From the first release to the second press.
constexpr double kDoubleTapGapMs = 100;
constexpr double kDragMs = 200;
// A finger that rests this long before it lets go does not fling, so a scroll moves by its drag alone.
constexpr double kRestMs = 150;
// The longest wait for a scroll view to come to a stop after a drag.
constexpr double kSettleMs = 3000;

std::string matchCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " match" : " matches");
}

// Rounds to whole milliseconds, so 4999.6 is shown as "5000 ms".
std::string msText(double ms) {
    return std::to_string(static_cast<long long>(std::lround(ms))) + " ms";
}

// A name safe to use as a file name in the output folder.
std::string fileStem(const std::string& path) {
    // "flows/log in.yaml" gives "log_in": folder and extension go, and each byte other than an
    // ASCII-style letter, digit, dash or underscore is replaced.
    std::string stem = std::filesystem::path(path).stem().string();
    for (char& c : stem) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    }
    return stem.empty() ? "flow" : stem;
}

// Plays one flow once. It keeps references to the flow and the settings, so both must outlive it.
class Player {
  public:
    // The device comes from the settings unless the flow's header names one. An unknown name is
    // kept in setupError_ for play() to report, since a constructor has no result to return.
    Player(const Flow& flow, const FlowSettings& settings)
        : flow_(flow), settings_(settings), wall_(WallClock::virtualAt(settings.clock)) {
        device_ = settings.device;
        if (!flow.device.empty()) {
            if (const DeviceProfile* d = findDevice(flow.device)) {
                // --simulator and the app on the phone hold for whichever phone the flow picks.
                bool simulator = device_.simulator;
                // Read out before the next line overwrites the whole profile, and put back after
                // it.
                AppIdentity app = device_.app();
                device_ = *d;
                // Either side can turn this on; a profile that already has it set keeps it.
                device_.simulator = device_.simulator || simulator;
                device_.setApp(app);
            } else {
                setupError_ = "no device named " + flow.device;
            }
        }
    }

    // A failure to set up is reported without a line or a step, since no step has run. setupError_
    // is tested twice because makePhone() can set it as well.
    FlowOutcome play() {
        FlowOutcome outcome;
        if (setupError_.empty()) makePhone();
        if (!setupError_.empty()) {
            outcome.file = flow_.file;
            outcome.why = setupError_;
            return outcome;
        }
        if (run(flow_.steps)) {
            outcome.passed = true;
        } else {
            // run() sets failed_ on each path that returns false, so it is not null here.
            outcome.file = failed_->file;
            outcome.line = failed_->line;
            outcome.step = failed_->written;
            outcome.why = why_;
            // Has to come before the host is dropped, because the picture and the tree are taken
            // from it.
            saveFailure(outcome);
        }
        // A flow that ends without stopApp ends the process with no further event.
        host_.reset();
        return outcome;
    }

  private:
    void makePhone() {
        SimPhoneOptions p;
        p.home = settings_.home;
        p.reset = settings_.reset;
        p.device = device_;
        // The phone reads the time through this Player, in whole seconds with the fraction cut
        // off, so the Player must stay where it is while the phone exists.
        p.wallSeconds = [this] { return static_cast<long long>(wall_.seconds()); };
        phone_ = SimPhone::create(p);
        if (!phone_) setupError_ = "cannot use the phone's home folder " + settings_.home;
    }

    // Stops at the first step that fails. The nested lists of runFlow and repeat come through here
    // too.
    bool run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (!perform(s)) {
                // The innermost run() gets here first and the outer ones leave its choice alone,
                // so a report names the tap inside an included file and not the runFlow around it.
                if (!failed_) failed_ = &s;
                return false;
            }
            // Steps inside runFlow or repeat are announced before the step that contains them, and
            // again in each round of a repeat.
            if (settings_.onStepPassed) settings_.onStepPassed(s);
        }
        return true;
    }

    // Returns false so that a step can store its reason and give up in one return statement. A
    // later call replaces the earlier reason.
    bool fail(std::string why) {
        why_ = std::move(why);
        return false;
    }

    // --- the app's process

    bool running() const { return host_ && !host_->closed(); }
    // Stricter than running(): a suspended app still runs but is not in the foreground.
    bool foreground() const { return host_ && host_->runtime().state() == AppState::Active; }

    // Tests from the broadest cause to the narrowest, so the message tells an app that was never
    // launched or was stopped from one that exited by itself and from one that is suspended.
    bool needForeground() {
        if (!host_) return fail("the app is not running (no launchApp before this step)");
        if (host_->closed()) return fail("the app is not running (it has exited)");
        if (!foreground()) return fail("the app is not in the foreground (suspended)");
        return true;
    }

    // Starts a new app process on the same phone, so what the phone holds carries over unless
    // clearState is set. The old host goes first: its app must not be using the home folder while
    // it is wiped.
    bool launch(bool clearState, std::optional<NotificationEvent> notification = std::nullopt) {
        host_.reset();
        if (clearState && !phone_->reinstall()) return fail("cannot wipe the phone's home for clearState");
        host_ = std::make_unique<HeadlessHost>(device_, wall_, phone_.get());
        Runtime& rt = host_->runtime();
        // Set before start(), so the app already comes up turned. A new host knows nothing of an
        // earlier setOrientation step, which is why the value is kept in orientation_.
        if (orientation_ != Orientation::Portrait) host_->setOrientation(orientation_);
        // Pinned before the app is installed and started, so that random numbers drawn during
        // those two already follow the seed.
        if (settings_.seed) rt.random().pin(*settings_.seed);
        if (settings_.install) rt.adoptApp(settings_.install(rt));
        if (!host_->start(std::move(notification))) return fail("the app did not start");
        shown();
        return true;
    }

    // --- time

    void shown() {
        if (settings_.onFrame && host_) settings_.onFrame(host_->runtime());
    }

    // Lets time pass: frame by frame with the app in the foreground, the wall clock alone otherwise.
    void advance(double ms) {
        // Written this way round, the test also turns away a value that is not a number.
        if (!(ms > 0)) return;
        if (!host_) {
            wall_.advance(ms);
            // No host is there to pass the time on, so the phone is told of the new time directly,
            // once for the whole stretch.
            phone_->frame(wall_.seconds(), AppRunState::Closed);
            return;
        }
        // With nobody watching the frames, the host gets the whole stretch in one call; otherwise
        // it is cut into frames so that each can be shown.
        if (!settings_.onFrame) return host_->advance(ms);
        double left = ms;
        // Repeated subtraction of a fractional frame length can leave a tiny remainder. Without
        // this margin it would cost one more, almost empty frame.
        while (left > 1e-9) {
            double step = std::min(left, Runtime::frameMs);
            host_->advance(step);
            left -= step;
            shown();
        }
    }

    // Runs frames until `done` holds or `timeoutMs` has passed; returns whether it held.
    bool waitFor(const std::function<bool()>& done, double timeoutMs) {
        // The condition is tested before any time passes and once more after the last step, so a
        // timeout of 0 still gives it one look.
        double waited = 0;
        while (true) {
            if (done()) return true;
            if (waited >= timeoutMs) return false;
            // The last step is shortened so that the wait does not run past the timeout.
            double step = std::min(Runtime::frameMs, timeoutMs - waited);
            advance(step);
            waited += step;
        }
    }

    // --- the screen

    Rect screen() const { return host_->runtime().stage().area().visibleBounds(); }

    // The draw order is built anew for each search because the tree can change from frame to
    // frame. The index counts from 0 among the visible matches: with one match, index 1 finds
    // nothing.
    std::optional<SeenNode> find(const Selector& selector) {
        DrawOrder order(host_->runtime().stage());
        auto found = order.matches(selector, screen());
        if (selector.index < static_cast<int>(found.size()))
            return found[static_cast<std::size_t>(selector.index)];
        return std::nullopt;
    }

    // Why nothing visible matched: what each object that matches, seen or not, lacks.
    std::string notFound(const Selector& selector, double timeoutMs) {
        // Walks the whole stage, hidden parts included, and collects what fits by id and text. A
        // condition that the selector lacks counts as met.
        DrawOrder order(host_->runtime().stage());
        std::vector<const Node*> anywhere;
        std::function<void(const Node&)> walk = [&](const Node& n) {
            bool byId = !selector.id || n.name() == *selector.id;
            const std::string* t = displayedText(n);
            bool byText = !(selector.text || selector.regex) || (t && textMatches(selector, *t));
            if (byId && byText) anywhere.push_back(&n);
            if (n.kind() == NodeKind::Group)
                for (const auto& child : static_cast<const Group&>(n).children())
                    walk(*child);
        };
        walk(host_->runtime().stage());
        // Matches can be visible and the search still fail for its index: with two visible and
        // index 2, the message says "2 visible, fewer than index 2 needs".
        std::size_t seen = order.matches(selector, screen()).size();
        std::string why = "no visible element " + selector.describe() + " after " + msText(timeoutMs);
        if (seen > 0)
            return why + " (" + std::to_string(seen) + " visible, fewer than index " +
                   std::to_string(selector.index) + " needs)";
        if (anywhere.empty()) return why;
        why += " (" + matchCount(anywhere.size()) + " in the tree: ";
        // At most three objects are explained, to keep the message readable; dots stand for the
        // rest.
        constexpr std::size_t kShown = 3;
        for (std::size_t i = 0; i < anywhere.size() && i < kShown; ++i)
            why += (i ? "; " : "") + order.whyUnseen(*anywhere[i], screen());
        if (anywhere.size() > kShown) why += "; ...";
        return why + ")";
    }

    // Where a step's selector points: a visible element's centre, or a point of the screen.
    std::optional<Point> target(const Step& s) {
        // An empty result means that the reason is already stored, so the caller just returns
        // false. The step must have a selector, which the reader sees to for taps.
        const Selector& sel = *s.selector;
        if (sel.point) {
            if (!sceneSettled()) return std::nullopt;
            const Point p = sel.point->on(screen());
            // A point in pixels may suit one device and miss another's screen, or the same screen
            // after a turn, so it is checked against the current one.
            if (!screen().contains(p)) {
                fail("point " + std::to_string(p.x) + "," + std::to_string(p.y) + " lies off the screen");
                return std::nullopt;
            }
            return p;
        }
        double timeout = s.timeoutMs.value_or(kFindTimeoutMs);
        std::optional<SeenNode> hit;
        // While scenes cross-fade the one going away is still seen: a finger waits for the change to end,
        // as a person would.
        auto changing = [this] { return host_->runtime().scenes().changing(); };
        bool ok = waitFor(
            [&] {
                // A match found while the app is suspended or scenes are changing does not count,
                // so hit comes from a settled frame.
                if (!foreground() || changing()) return false;
                hit = find(sel);
                return hit.has_value();
            },
            timeout);
        if (!ok) {
            // The reason is picked from the state at the end of the wait. The result of
            // needForeground() is not used here; it is called for the message it stores.
            if (!foreground()) {
                needForeground();
            } else if (changing()) {
                fail("a scene change still runs after " + msText(timeout));
            } else {
                fail(notFound(sel, timeout));
            }
            return std::nullopt;
        }
        return hit->center;
    }

    // Fingers wait for a scene change to end, as in target().
    bool sceneSettled() {
        // The wait also ends when the app leaves the foreground, so that this is reported at once
        // and not as a slow scene change.
        if (waitFor([this] { return !foreground() || !host_->runtime().scenes().changing(); },
                    kFindTimeoutMs))
            return needForeground();
        return fail("a scene change still runs after " + msText(kFindTimeoutMs));
    }

    // The app may exit or be suspended while the finger is down, in which case no release is sent.
    void tapAt(Point p) {
        host_->press(p);
        advance(kTapHoldMs);
        if (foreground()) host_->release(p);
    }

    // A finger from a to b over `ms`, one move a frame; with `restMs` it then rests before it lets go.
    void drag(Point a, Point b, double ms, double restMs = 0) {
        // The finger's place follows the share of time gone by: after 50 of 200 ms it is a quarter
        // of the way from a to b. The drag breaks off when the app leaves the foreground, and then
        // there is no release either.
        host_->press(a);
        double t = 0;
        while (t < ms && foreground()) {
            double step = std::min(Runtime::frameMs, ms - t);
            advance(step);
            t += step;
            double f = t / ms;
            host_->move({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        }
        if (restMs > 0 && foreground()) {
            advance(restMs);
        }
        if (foreground()) host_->release(b);
    }

    // Searches from the node drawn last, which lies in front, back to the first, and skips scroll
    // views of which nothing can be seen. visible is written only when one is found. The pointer
    // is good until the tree changes, so callers fetch it again after time has passed.
    ScrollView* frontScrollView(Rect* visible) {
        DrawOrder order(host_->runtime().stage());
        const auto& nodes = order.nodes();
        // The index is unsigned, so it is tested before it is lowered; this also copes with an
        // empty list.
        for (std::size_t i = nodes.size(); i-- > 0;) {
            auto* view = dynamic_cast<ScrollView*>(nodes[i]);
            if (!view) continue;
            if (auto seen = order.seen(i, screen())) {
                *visible = seen->visibleRect;
                return view;
            }
        }
        return nullptr;
    }

    // One drag over half the front-most scroll view; false when there is none.
    bool scrollOnce(ScrollDirection direction, double* offsetBefore, double* offsetAfter) {
        Rect r;
        ScrollView* view = frontScrollView(&r);
        if (!view) return false;
        *offsetBefore = view->contentOffset();
        double x = r.centerX();
        // For a view at y 100 with height 400, low is at 400 and high at 200, so the drag covers
        // half the height and stays clear of the edges.
        Point low{x, r.y + r.height * 0.75}, high{x, r.y + r.height * 0.25};
        // Going down the list, the finger pushes the content up.
        if (direction == ScrollDirection::Down) {
            drag(low, high, kDragMs, kRestMs);
        } else {
            drag(high, low, kDragMs, kRestMs);
        }
        // The view is looked up again at each test because the app may have removed or replaced it
        // since the drag, and the old pointer could be dead. If none is left there is nothing to
        // wait for.
        waitFor([&] { return !foreground() || !frontScrollView(&r) || !frontScrollView(&r)->moving(); },
                kSettleMs);
        // When the view has gone, the offset counts as unchanged.
        ScrollView* after = frontScrollView(&r);
        *offsetAfter = after ? after->contentOffset() : *offsetBefore;
        return true;
    }

    // Waits for a scroll view that stands still on the screen (a panel may still be sliding in), or for
    // the element itself; false when neither comes within `timeoutMs`.
    bool waitForScrollView(const Selector& selector, double timeoutMs) {
        // Standing still means the same visible rectangle at two looks in a row, so the first look
        // can never pass. When the app leaves the foreground the result is true, and the caller
        // must test for that itself.
        std::optional<Rect> last;
        return waitFor(
            [&] {
                if (!foreground()) return true;
                if (find(selector)) return true;
                Rect r;
                if (!frontScrollView(&r)) {
                    // The view has gone, so a later one has to prove afresh that it stands still.
                    last.reset();
                    return false;
                }
                const bool still = last && *last == r;
                last = r;
                return still;
            },
            timeoutMs);
    }

    // Alternates between looking for the element and dragging the front scroll view once, until
    // the element shows, the list stops moving or the time is up.
    bool scrollUntilVisible(const Step& s) {
        double timeout = s.timeoutMs.value_or(kScrollTimeoutMs);
        if (!needForeground() || !sceneSettled()) return false;
        // Measured on the app's own clock, so the time spent in drags and settling counts towards
        // the timeout as well.
        const double start = host_->runtime().now();
        while (true) {
            if (!needForeground()) return false;
            if (find(*s.selector)) return true;
            const double waited = host_->runtime().now() - start;
            if (waited >= timeout)
                return fail("no visible element " + s.selector->describe() + " after scrolling for " +
                            msText(timeout));
            if (!waitForScrollView(*s.selector, timeout - waited))
                return fail("no scroll view on the screen after " + msText(timeout));
            if (!needForeground()) return false;
            if (find(*s.selector)) return true;
            double before = 0, after = 0;
            if (!scrollOnce(s.direction, &before, &after)) continue;
            if (find(*s.selector)) return true;
            // A drag that moved the content by less than half a unit has reached the end of the
            // list. The element is looked for first, so one that the last short movement uncovered
            // is still found.
            if (std::abs(after - before) < 0.5)
                return fail("no visible element " + s.selector->describe() + " before the list's " +
                            (s.direction == ScrollDirection::Down ? "end" : "top"));
        }
    }

    // --- the steps

    bool perform(const Step& s) {
        // Returns true when the step passed, and false once a reason has been stored. Steps that
        // touch the app test for the foreground first; those that concern the phone alone also
        // work with no app running.
        switch (s.kind) {
            case StepKind::LaunchApp:
                return launch(s.flag);
            case StepKind::StopApp:
                if (!running()) return fail("the app is not running");
                // Stopping lets the host end the app properly before it is dropped, unlike the end
                // of a flow, which just drops it.
                host_->exit();
                host_.reset();
                return true;
            case StepKind::SuspendApp:
                if (!needForeground()) return false;
                return host_->suspend() || fail("the app could not be suspended");
            case StepKind::ResumeApp:
                if (!running()) return fail("the app is not running");
                if (foreground()) return fail("the app is already in the foreground");
                return host_->resume() || fail("the app could not be resumed");
            case StepKind::TapOn:
            case StepKind::DoubleTapOn: {
                if (!needForeground()) return false;
                auto p = target(s);
                if (!p) return false;
                tapAt(*p);
                if (s.kind == StepKind::DoubleTapOn) {
                    advance(kDoubleTapGapMs);
                    // The first tap may have closed or suspended the app. The second goes to the
                    // same point, without a new search for the element.
                    if (!needForeground()) return false;
                    tapAt(*p);
                }
                return true;
            }
            case StepKind::Swipe:
                if (!needForeground() || !sceneSettled()) return false;
                // Percentages are worked out against the screen as it is turned now. The finger
                // does not rest at the end, unlike in scroll, so the view may fling on.
                drag(s.start.on(screen()), s.end.on(screen()), s.number);
                return true;
            case StepKind::Scroll: {
                if (!needForeground() || !sceneSettled()) return false;
                double before = 0, after = 0;
                return scrollOnce(s.direction, &before, &after) || fail("no scroll view on the screen");
            }
            case StepKind::ScrollUntilVisible:
                return scrollUntilVisible(s);
            case StepKind::InputText:
                if (!needForeground()) return false;
                // The typing functions are optional in the settings, so an empty one gives a
                // reason and is not called.
                if (!settings_.typing.type) return fail("this build has no text input for flows");
                return settings_.typing.type(host_->runtime(), s.text) ||
                       fail("no text field has the keyboard focus");
            case StepKind::EraseText:
                if (!needForeground()) return false;
                if (!settings_.typing.erase) return fail("this build has no text input for flows");
                return settings_.typing.erase(host_->runtime(), static_cast<int>(s.number)) ||
                       fail("no text field has the keyboard focus");
            case StepKind::PressKey:
                if (!needForeground()) return false;
                host_->pressKey(s.text);
                return true;
            case StepKind::AssertVisible: {
                if (!needForeground()) return false;
                double timeout = s.timeoutMs.value_or(kFindTimeoutMs);
                // Looks again after each frame and passes at the first sight of the element.
                if (waitFor([&] { return foreground() && find(*s.selector).has_value(); }, timeout))
                    return true;
                // False either way: needForeground() stores its own reason when the app has gone,
                // and otherwise the search explains what it missed.
                return needForeground() && fail(notFound(*s.selector, timeout));
            }
            case StepKind::AssertNotVisible: {
                if (!needForeground()) return false;
                double timeout = s.timeoutMs.value_or(kFindTimeoutMs);
                // Passes at the first look without the element, so it does not prove that the
                // element stays away. An app that is not in the foreground does not count as
                // showing nothing.
                if (waitFor([&] { return foreground() && !find(*s.selector).has_value(); }, timeout))
                    return true;
                return needForeground() &&
                       fail("element " + s.selector->describe() + " still visible after " + msText(timeout));
            }
            case StepKind::Wait:
                advance(s.number);
                return true;
            case StepKind::WaitForAnimationToEnd:
                // The result of the wait is ignored, so the step passes even if something still
                // moves when the time is up.
                if (host_)
                    waitFor([&] { return !host_->animating(); }, s.timeoutMs.value_or(kAnimationTimeoutMs));
                return true;
            case StepKind::AdvanceClock:
                if (host_) {
                    host_->advanceWall(s.number);
                } else {
                    // The step holds seconds and this clock takes milliseconds, so 90 becomes
                    // 90000.
                    wall_.advance(s.number * 1000.0);
                    phone_->frame(wall_.seconds(), AppRunState::Closed);
                }
                return true;
            case StepKind::SetOrientation:
                // Kept in the player as well, so that the next launch starts the same way round.
                orientation_ = s.text == "landscape" ? Orientation::Landscape : Orientation::Portrait;
                if (host_) {
                    host_->setOrientation(orientation_);
                } else {
                    phone_->control().setOrientation(orientation_);
                }
                return true;
            case StepKind::TapNotification:
                return tapNotification(s);
            case StepKind::AssertShade: {
                // Compares at once and does not wait; a notification due later needs a wait or
                // advanceClock step before this one.
                const std::size_t count = phone_->notifications().shade().size();
                if (count == static_cast<std::size_t>(s.number)) return true;
                return fail(std::to_string(count) + (count == 1 ? " notification" : " notifications") +
                            " in the shade, not " + std::to_string(static_cast<long long>(s.number)));
            }
            case StepKind::ClearShade:
                phone_->notifications().clearShade();
                return true;
            case StepKind::SetPermission:
                phone_->permissions().set(s.text, s.flag);
                return true;
            case StepKind::SetShareAvailable:
                phone_->share().setAvailable(s.flag);
                return true;
            case StepKind::SetClipboard:
                phone_->clipboard().put(s.text);
                return true;
            case StepKind::TakeScreenshot: {
                // Asks for a running app and not for the foreground, so a suspended app can be
                // photographed too.
                if (!running()) return fail("nothing to photograph: the app is not running");
                std::string path = outPath(s.text + ".png");
                if (path.empty() || !host_->saveScreenshot(path))
                    return fail("cannot write " + s.text + ".png in " + settings_.out);
                return true;
            }
            case StepKind::RunFlow:
                return run(s.steps);
            case StepKind::Repeat:
                // The same steps are run again each round with nothing reset in between, and the
                // first failure ends the repeat. With 0 rounds the step passes.
                for (int i = 0; i < static_cast<int>(s.number); ++i) {
                    if (!run(s.steps)) return false;
                }
                return true;
        }
        return fail("step not handled");
    }

    // The index counts matching entries only, but the result is the place in the whole shade: if
    // entries 1 and 3 match, index 1 gives 3. Only the body is compared.
    std::optional<std::size_t> shadeEntry(const Selector& sel) {
        const auto& shade = phone_->notifications().shade();
        int seen = 0;
        for (std::size_t i = 0; i < shade.size(); ++i) {
            if (!textMatches(sel, shade[i].body)) continue;
            if (seen++ == sel.index) return i;
        }
        return std::nullopt;
    }

    bool tapNotification(const Step& s) {
        const Selector& sel = *s.selector;
        double timeout = s.timeoutMs.value_or(kFindTimeoutMs);
        std::optional<std::size_t> index;
        // Time passes between looks, so a notification that is due shortly can still arrive. The
        // place found is stored by the look that succeeds and used right after, before more time
        // can move the entries.
        if (!waitFor([&] { return (index = shadeEntry(sel)).has_value(); }, timeout))
            return fail("no notification " + sel.describe() + " in the shade after " + msText(timeout) +
                        " (" + std::to_string(phone_->notifications().shade().size()) + " there)");
        ShadeTap tap;
        // A live app, suspended or not, gets the tap through its host; with none, the phone's own
        // shade handles it as for a closed app.
        if (running()) {
            tap = host_->tapNotification(*index);
        } else {
            tap = phone_->notifications().tapShade(*index, AppRunState::Closed);
        }
        if (tap.action == ShadeTap::Action::None)
            return fail("the notification left the shade before the tap");
        // The tap has to start the app, so it is launched with its data kept and the
        // notification's event handed over.
        if (tap.action == ShadeTap::Action::ColdStart) return launch(false, tap.event);
        return true;
    }

    // A path inside the output folder (made when missing); empty when it cannot be made.
    std::string outPath(const std::string& name) {
        // With no folder set, flow-out below the working directory is used.
        std::filesystem::path dir =
            settings_.out.empty() ? std::filesystem::path("flow-out") : std::filesystem::path(settings_.out);
        std::error_code ec;
        // The form with an error code does not throw, and a folder that already exists is no
        // error.
        std::filesystem::create_directories(dir, ec);
        if (ec) return {};
        return (dir / name).string();
    }

    // Saves what it can: a file that cannot be written leaves its field in the outcome unset and
    // does not hide the step's own failure. If no host is left, there is no screen to save.
    void saveFailure(FlowOutcome& outcome) {
        if (!host_) return;
        std::string stem = fileStem(flow_.file);
        std::string png = outPath(stem + ".failure.png");
        std::string txt = outPath(stem + ".failure.txt");
        if (!png.empty() && host_->saveScreenshot(png)) outcome.screenshot = png;
        if (!txt.empty() && writeFileAtomically(txt, dumpTree(host_->runtime().stage()))) outcome.tree = txt;
    }

    const Flow& flow_;
    const FlowSettings& settings_;
    DeviceProfile device_;
    std::string setupError_;
    // The order of these three matters, as members are destroyed from the last to the first: the
    // host uses the phone and the clock, and the phone reads the clock.
    WallClock wall_;
    std::unique_ptr<SimPhone> phone_;
    std::unique_ptr<HeadlessHost> host_;  // after the phone: the running app uses it to the end
    Orientation orientation_ = Orientation::Portrait;
    // Points into the steps of flow_ and owns nothing.
    const Step* failed_ = nullptr;
    std::string why_;
};

}  // namespace

// Makes a new phone object, clock and app host for each call, and needs the flow and the settings
// only until it returns.
FlowOutcome playFlow(const Flow& flow, const FlowSettings& settings) {
    Player player(flow, settings);
    return player.play();
}

}  // namespace engine
