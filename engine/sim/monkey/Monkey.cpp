/*
 * Plays random events on an app in a headless host and leaves a report of the current event if the
 * process dies. run() creates the simulated phone, installs the failure handlers and calls play()
 * for each event; play() starts or resumes the app when needed, and otherwise draws an action by
 * weight. The actions call note() before they touch the app, which fills the global line that the
 * handlers write out. Random choices come from one seeded generator, so adding, removing or
 * reordering a draw changes the rest of a run for the same seed.
 */
#include "engine/sim/monkey/Monkey.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include "engine/runtime/WallClock.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/flow/Visibility.h"
#include "engine/sim/services/SimPhone.h"

// Set by the address and undefined-behaviour sanitizers when they are linked in; called after their report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace engine {

namespace {

// What a dying process says about the event it was playing. Kept in fixed memory: a signal handler may
// only write it out.
struct Current {
    char line[512] = {};
    std::size_t length = 0;
};
Current gCurrent;

// May run inside a signal handler, so it uses write(), which is allowed there, and neither
// allocates nor formats.
void sayWhereItDied() {
    if (gCurrent.length > 0) {
        ssize_t ignored = ::write(STDERR_FILENO, gCurrent.line, gCurrent.length);
        (void)ignored;
    }
}

void onFatalSignal(int signal) {
    sayWhereItDied();
    // With the default action restored, raising the signal again ends the process with the
    // original signal as its cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTerminate() {
    sayWhereItDied();
    std::abort();
}

// The handlers are process-wide and stay installed after the run.
void installFailureReport() {
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, onFatalSignal);
    std::set_terminate(onTerminate);
    // The symbol is weak, so its address is null when no sanitizer is linked in.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(sayWhereItDied);
}

// Texts a person (or a cat on the keyboard) may type.
const std::vector<std::string>& typedTexts() {
    static const std::vector<std::string> kTexts{
        "hola",
        "Ñandú, ¿qué tal? ¡Sí!",
        "😀🎉👍🏽 ❤️",
        "\"comillas\" 'simples' «latinas»",
        "100% %s %d %n %%",
        "'; drop table items; --",
        "a|b|c",
        "//",
        "(Autor)",
        "\\ \\n \t",
        "línea\notra línea",
        "مرحبا بالعالم",
        "\u200b\u200d",
        std::string(300, 'x'),
        std::string(2000, 'a') + " fin",
        "",
    };
    return kTexts;
}

class Monkey {
  public:
    // The settings and the stream are kept by reference and must outlive this object.
    Monkey(const MonkeySettings& settings, std::ostream& out)
        : s_(settings), out_(out), random_(settings.seed), wall_(WallClock::virtualAt(settings.clock)) {}

    bool run(MonkeyTally* tally) {
        SimPhoneOptions p;
        p.home = s_.home;
        p.reset = true;
        p.device = s_.device;
        // The phone reads the time through this object, so the Monkey must stay where it is while
        // the phone lives.
        p.wallSeconds = [this] { return static_cast<long long>(wall_.seconds()); };
        phone_ = SimPhone::create(p);
        if (!phone_) {
            out_ << "monkey: cannot use the phone's home folder " << s_.home << "\n";
            return false;
        }
        installFailureReport();
        // The tally's event count is also the loop counter, so that note() reports the number of
        // the event being played, from 1. The loop leaves it one too high, which the line after it
        // corrects.
        for (t_.events = 1; t_.events <= s_.events; ++t_.events)
            play();
        t_.events = s_.events;
        // The app is torn down while the last event is still noted, so a crash in its shutdown is
        // reported too. Clearing the length afterwards silences the handlers.
        host_.reset();
        gCurrent.length = 0;
        out_ << "monkey: " << s_.events << " events on " << s_.device.name << ", seed " << s_.seed
             << ": no failure (" << t_.launches << " starts, " << t_.taps << " taps, " << t_.drags
             << " drags, " << t_.keys << " keys, " << t_.texts << " texts, " << t_.lifecycle
             << " suspends and exits, " << t_.rotations << " turns, " << t_.clockJumps << " clock jumps, "
             << t_.notificationTaps << " notification taps)\n";
        if (tally) *tally = t_;
        return true;
    }

  private:
    // Both ends are included, so high must not be below low; a list's last index is passed as size
    // - 1.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    void note(const std::string& what) {
        const int n = std::snprintf(
            gCurrent.line, sizeof gCurrent.line, "monkey: failed at event %llu of seed %llu on %s: %s\n",
            static_cast<unsigned long long>(t_.events), static_cast<unsigned long long>(s_.seed),
            s_.device.name.c_str(), what.c_str());
        // snprintf returns the length the whole line would need. With 512 bytes, a line needing
        // 700 is cut and its length set to 511, leaving out the closing zero.
        gCurrent.length = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof gCurrent.line - 1);
    }

    bool foreground() const { return host_ && host_->runtime().state() == AppState::Active; }

    // Replaces the running app with a new one on the same phone, as a new process would be; what
    // the phone holds stays.
    void launch(std::optional<NotificationEvent> notification = std::nullopt) {
        // The old host goes first; otherwise the new one would be built while the old app was
        // still using the phone.
        host_.reset();
        host_ = std::make_unique<HeadlessHost>(s_.device, wall_, phone_.get());
        Runtime& rt = host_->runtime();
        // The orientation is remembered here because it has to survive the host.
        if (orientation_ != Orientation::Portrait) host_->setOrientation(orientation_);
        // The app's own random numbers are pinned from this generator, so they repeat with the
        // seed as well.
        rt.random().pin(random_());
        if (s_.install) rt.adoptApp(s_.install(rt));
        host_->start(std::move(notification));
        ++t_.launches;
    }

    Rect screen() { return host_->runtime().stage().area().visibleBounds(); }

    // Mostly an object that takes touches, as a person aims at buttons; sometimes anywhere.
    Point target() {
        const Rect r = screen();
        // Four draws in five aim at a touchable object; the fifth, or a screen without one, falls
        // through to a random point.
        if (pick(0, 4) > 0) {
            // Built afresh for each target, since the app may have changed its tree since the last
            // event.
            DrawOrder order(host_->runtime().stage());
            std::vector<Point> touchable;
            for (std::size_t i = 0; i < order.nodes().size(); ++i) {
                if (!order.nodes()[i]->onTouch) continue;
                if (auto seen = order.seen(i, r)) touchable.push_back(seen->center);
            }
            if (!touchable.empty())
                return touchable[static_cast<std::size_t>(pick(0, static_cast<int>(touchable.size()) - 1))];
        }
        return {between(r.x, r.x + r.width), between(r.y, r.y + r.height)};
    }

    void tap() {
        const Point p = target();
        note("tap at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
        host_->press(p);
        host_->advance(between(20, 150));
        // The app may have closed or left the foreground while time advanced, and then there is
        // nothing to release on.
        if (foreground()) host_->release(p);
        ++t_.taps;
    }

    void drag() {
        const Point a = target();
        const Rect r = screen();
        const Point b{between(r.x, r.x + r.width), between(r.y, r.y + r.height)};
        note("drag from " + std::to_string(static_cast<int>(a.x)) + "," +
             std::to_string(static_cast<int>(a.y)) + " to " + std::to_string(static_cast<int>(b.x)) + "," +
             std::to_string(static_cast<int>(b.y)));
        host_->press(a);
        const int frames = pick(2, 30);
        for (int f = 1; f <= frames && foreground(); ++f) {
            host_->advance(Runtime::frameMs);
            // With 4 frames, a drag from x 100 to 300 moves to 150, 200, 250 and 300, so the last
            // frame lands on b.
            const double k = static_cast<double>(f) / frames;
            host_->move({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
        }
        if (foreground()) host_->release(b);
        ++t_.drags;
    }

    void typeText() {
        const auto& texts = typedTexts();
        const std::string& text =
            texts[static_cast<std::size_t>(pick(0, static_cast<int>(texts.size()) - 1))];
        note("typing " + std::to_string(text.size()) + " bytes: " + text.substr(0, 40));
        // A typing function given in the settings takes the place of the host's own text input.
        if (s_.typing.type) {
            s_.typing.type(host_->runtime(), text);
        } else {
            host_->typeText(text);
        }
        ++t_.texts;
    }

    void erase() {
        const int n = pick(1, 30);
        note("erasing " + std::to_string(n) + " characters");
        if (s_.typing.erase) s_.typing.erase(host_->runtime(), n);
        ++t_.keys;
    }

    void suspendAndResume() {
        note("suspend, then resume");
        host_->suspend();
        // Up to two hours pass on the wall clock while the app is suspended.
        host_->advanceWall(between(0, 2 * 3600));
        // The draw comes first in the condition, so it is used up whether or not the shade holds
        // anything. One time in four the app comes back through a notification instead of a plain
        // resume.
        if (pick(0, 3) == 0 && !phone_->notifications().shade().empty()) {
            tapShadeEntry();
        } else if (host_ && !host_->closed()) {
            host_->resume();
        }
        ++t_.lifecycle;
    }

    // The shade must not be empty, or the range for the index would be invalid; both callers check
    // this.
    void tapShadeEntry() {
        const auto& shade = phone_->notifications().shade();
        const auto index = static_cast<std::size_t>(pick(0, static_cast<int>(shade.size()) - 1));
        note("tapping notification " + std::to_string(index) + " of " + std::to_string(shade.size()));
        ShadeTap tap;
        if (host_ && !host_->closed()) {
            tap = host_->tapNotification(index);
        } else {
            // With no running app the phone is asked directly and told that the app is closed.
            tap = phone_->notifications().tapShade(index, AppRunState::Closed);
        }
        // A cold start needs a new host, which is handed the tapped event when it starts.
        if (tap.action == ShadeTap::Action::ColdStart) launch(tap.event);
        ++t_.notificationTaps;
    }

    // A notification that has come due in the shade, tapped: the phone sleeps until one arrives.
    void notificationTap() {
        if (phone_->notifications().shade().empty() && !phone_->notifications().pending().empty()) {
            note("suspend until a notification arrives");
            host_->suspend();
            const long long due = phone_->notifications().pending().front().dueAt;
            // Sleeps one second past the due time: due at 1000 with the clock at 990 gives 11 s.
            // When the time has already passed, the wait is 1 s.
            host_->advanceWall(
                std::max(1.0, static_cast<double>(due - static_cast<long long>(wall_.seconds()) + 1)));
        }
        // Still nothing to tap: the app is woken if it was put to sleep above, and no tap is
        // counted.
        if (phone_->notifications().shade().empty()) {
            if (host_ && host_->runtime().state() == AppState::Suspended) host_->resume();
            return;
        }
        tapShadeEntry();
    }

    void play() {
        // Starting the app takes up a whole event, and so does resuming it below; the actions
        // further down can therefore rely on a host in the foreground.
        if (!host_ || host_->closed()) {
            note("start");
            launch();
            host_->advance(between(0, 4000));
            return;
        }
        if (!foreground()) {
            note("resume");
            host_->resume();
            return;
        }
        // The limits below are running totals out of 100: taps take 38, drags 12 (38 to 49), the
        // back key 10, and so on down to 1 for a killed process.
        const int r = pick(0, 99);
        if (r < 38) {
            tap();
        } else if (r < 50) {
            drag();
        } else if (r < 60) {
            note("back key");
            host_->pressKey("back");
            ++t_.keys;
        } else if (r < 67) {
            typeText();
        } else if (r < 70) {
            erase();
        } else if (r < 78) {
            const double ms = between(0, 3000);
            note("waiting " + std::to_string(static_cast<int>(ms)) + " ms");
            host_->advance(ms);
        } else if (r < 83) {
            suspendAndResume();
        } else if (r < 86) {
            orientation_ =
                orientation_ == Orientation::Portrait ? Orientation::Landscape : Orientation::Portrait;
            note(orientation_ == Orientation::Portrait ? "turn to portrait" : "turn to landscape");
            host_->setOrientation(orientation_);
            ++t_.rotations;
        } else if (r < 91) {
            // Up to three days, in seconds.
            const double seconds = between(0, 3 * 86400);
            note("clock jump of " + std::to_string(static_cast<long long>(seconds)) + " s");
            host_->advanceWall(seconds);
            ++t_.clockJumps;
        } else if (r < 97) {
            notificationTap();
        } else if (r < 99) {
            note("exit");
            host_->exit();
            ++t_.lifecycle;
        } else {
            // The process ends with no event, as when the phone kills it.
            note("process killed");
            // With no host left, the next event starts the app again.
            host_.reset();
            ++t_.lifecycle;
        }
        // Gives the app up to 100 ms to react before the next event, unless the action closed or
        // suspended it.
        if (foreground()) host_->advance(between(0, 100));
    }

    const MonkeySettings& s_;
    std::ostream& out_;
    std::mt19937_64 random_;
    // Declared before the phone and the host, which both use it, so that it is destroyed after
    // them.
    WallClock wall_;
    std::unique_ptr<SimPhone> phone_;
    std::unique_ptr<HeadlessHost> host_;  // after the phone: the running app uses it to the end
    Orientation orientation_ = Orientation::Portrait;
    MonkeyTally t_;
};

// A folder of its own under the system's temporary folder, removed when the run ends.
struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "phone-monkey-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern then holds the real folder name. On
        // failure the path stays empty and nothing is removed later.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // The error code form does not throw on a failed removal, which matters in a destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

bool runMonkey(const MonkeySettings& settings, std::ostream& out, MonkeyTally* tally) {
    return Monkey(settings, out).run(tally);
}

int runMonkeyCommand(const Options& options, const DeviceProfile& device, AppInstaller install,
                     FlowTyping typing) {
    MonkeySettings s;
    s.device = device;
    s.events = options.monkey.value_or(1000);
    s.seed = options.seed.value_or(1);
    // A fixed default start time, like the default seed, lets a run without options be repeated.
    s.clock = options.clock ? *options.clock : parseLocalDateTime("2026-01-15T09:00").value_or(0);
    s.install = std::move(install);
    s.typing = std::move(typing);
    // Must live until runMonkey returns, because the phone's files may be in it. A process killed
    // by a signal skips the destructor and leaves the folder behind.
    TemporaryFolder temporary;
    s.home = options.home.empty() ? temporary.path : options.home;
    // The start line goes to the error stream, the result line to standard output.
    std::cerr << "monkey: " << s.events << " events on " << device.name << ", seed " << s.seed << "\n";
    return runMonkey(s, std::cout) ? 0 : 1;
}

}  // namespace engine
