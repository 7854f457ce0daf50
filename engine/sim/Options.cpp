/*
 * Turns the command line into an Options value or a one-line error. parseOptions() walks the
 * arguments once, left to right: it splits `--name=value`, matches the name, and sets a flag or
 * reads a value, which may be the next argument. It stops at the first argument it can't accept,
 * and the options read until then are dropped. Nothing here acts on an option.
 */
#include "engine/sim/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/runtime/WallClock.h"

namespace engine {

namespace {

OptionsResult failure(std::string why) {
    return {std::nullopt, std::move(why)};
}

// from_chars takes no leading space or plus sign and reports overflow, and `p == end` refuses
// leftovers: "12" passes, "12x" stops at the x and fails. With the unsigned types used below, "-5"
// fails too.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end;
}

}  // namespace

OptionsResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        bool hasInlineValue = false;
        std::string name = a;
        // Only arguments that start with two dashes are split, at the first `=`: `--out=a=b` gives
        // the name `--out` and the value `a=b`, while `-h=x` stays whole and ends as an unknown
        // option.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasInlineValue = true;
        }
        // Moves i past the argument it takes, so the loop doesn't read the value as an option. The
        // next argument is taken even when it begins with dashes.
        auto takeValue = [&]() -> bool {
            if (hasInlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // An empty result means the flag was set; `--reset=1` gives the error.
        auto flag = [&](bool& field) -> std::optional<OptionsResult> {
            if (hasInlineValue) return failure(name + " takes no value");
            field = true;
            return std::nullopt;
        };
        std::optional<OptionsResult> bad;
        if (name == "--headless") {
            bad = flag(o.headless);
        } else if (name == "--list-devices") {
            bad = flag(o.listDevices);
        } else if (name == "--help" || name == "-h") {
            bad = flag(o.help);
        } else if (name == "--reset") {
            bad = flag(o.reset);
        } else if (name == "--simulator") {
            bad = flag(o.simulator);
        } else if (name == "--open-urls") {
            bad = flag(o.openUrls);
        } else if (name == "--test-card") {
            bad = flag(o.testCard);
        } else if (name == "--trace") {
            bad = flag(o.trace);
        } else if (name == "--device" || name == "--screenshot" || name == "--home" || name == "--out" ||
                   name == "--flow" || name == "--clock" || name == "--seed" || name == "--scale" ||
                   name == "--wait" || name == "--monkey") {
            // Refuses a missing value, as in a final `--out`, and an empty one, as in `--out=`.
            if (!takeValue() || value.empty()) return failure(name + " needs a value");
            if (name == "--device") {
                o.device = value;
            } else if (name == "--screenshot") {
                o.screenshot = value;
            } else if (name == "--home") {
                o.home = value;
            } else if (name == "--out") {
                o.out = value;
            } else if (name == "--flow") {
                // Repeats add up here; for the other value options the last one wins.
                o.flows.push_back(value);
            } else if (name == "--clock") {
                o.clock = parseLocalDateTime(value);
                if (!o.clock)
                    return failure("--clock wants a local date and time such as 2026-01-15T09:00, not " +
                                   value);
            } else if (name == "--seed") {
                std::uint64_t seed = 0;
                if (!parseNumber(value, seed)) return failure("--seed wants a whole number, not " + value);
                o.seed = seed;
            } else if (name == "--monkey") {
                std::uint64_t events = 0;
                if (!parseNumber(value, events) || events == 0)
                    return failure("--monkey wants a number of events above 0, not " + value);
                o.monkey = events;
            } else if (name == "--wait") {
                // strtod stops quietly at the first character it can't use and also reads "nan"
                // and "inf", hence the tests of `end` and isfinite. The upper limit is 24 * 60 *
                // 60 * 1000 ms.
                char* end = nullptr;
                double ms = std::strtod(value.c_str(), &end);
                if (end != value.c_str() + value.size() || !std::isfinite(ms) || ms < 0 || ms > 86'400'000)
                    return failure("--wait wants milliseconds from 0 to a day, not " + value);
                o.waitMs = ms;
            } else {
                // What is left is `--scale`: a value option added to the list above without its
                // own branch would be read as a scale. 0 is refused, so leaving the option out is
                // the way to fit the desktop.
                char* end = nullptr;
                double scale = std::strtod(value.c_str(), &end);
                if (end != value.c_str() + value.size() || !std::isfinite(scale) || scale <= 0 || scale > 8)
                    return failure("--scale wants a number above 0 and up to 8, not " + value);
                o.scale = scale;
            }
        } else {
            // Arguments without dashes end here too, as there are no positional ones.
            return failure("unknown option " + a + " (--help lists them)");
        }
        if (bad) return *bad;
    }
    return {o, ""};
}

OptionsResult parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // argv[0] is the program, not an option.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseOptions(args);
}

// Kept by hand apart from the parser: a new option needs a branch in parseOptions() and a line
// here.
std::string optionsUsage() {
    return "usage: brioluz [options]\n"
           "  --headless            run without a window (virtual clocks)\n"
           "  --device NAME         the simulated phone (--list-devices shows them)\n"
           "  --list-devices        print the device profiles\n"
           "  --screenshot FILE     headless: write the screen as PNG after start-up\n"
           "  --wait MS             headless: let the app run MS before the screenshot\n"
           "  --test-card           show the engine's test card instead of the app\n"
           "  --clock DATETIME      start the wall clock at a local time, e.g. 2026-01-15T09:00\n"
           "  --seed N              seed the app's random generator\n"
           "  --scale F             window pixels per device pixel (default: fit the desktop)\n"
           "  --home DIR            the phone's state folder\n"
           "  --reset               wipe the phone's state first (a new installation)\n"
           "  --simulator           report the desktop simulator to the app, whatever the profile says\n"
           "  --flow PATH           run a UI flow file or folder (repeatable)\n"
           "  --out DIR             where flows write screenshots and failure reports\n"
           "  --trace               flows: print each step as it passes\n"
           "  --monkey N            headless: play N random events on the app (with --seed to repeat a run)\n"
           "  --open-urls           open web addresses in a real browser\n";
}

}  // namespace engine
