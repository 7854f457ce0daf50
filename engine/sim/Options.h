#pragma once
// The simulator's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    bool listDevices = false;
    bool help = false;
    bool reset = false;                 // wipe the phone's home folder first: a new installation
    bool simulator = false;             // report the simulator to the app, whatever the profile says
    bool openUrls = false;              // open web addresses in a real browser
    bool testCard = false;              // show the engine's test card instead of the app
    bool trace = false;                 // flows: one line on stdout as each step passes
    std::string device;                 // profile name; empty for the default
    std::string screenshot;             // PNG to write after start-up (headless)
    std::string home;                   // the phone's state folder; empty for the default
    std::string out;                    // where flows write their screenshots
    std::optional<std::int64_t> clock;  // wall clock start, epoch seconds (given as local time)
    std::optional<std::uint64_t> seed;
    double scale = 0;                     // window pixels per device pixel; 0 fits the desktop
    double waitMs = 0;                    // headless: time the app runs before the screenshot; 0 is one frame
    std::optional<std::uint64_t> monkey;  // random events to play on the app (headless)
    std::vector<std::string> flows;
};

struct OptionsResult {
    std::optional<Options> options;
    std::string error;  // one line when options is empty
};

OptionsResult parseOptions(const std::vector<std::string>& args);
OptionsResult parseOptions(int argc, const char* const* argv);

// The --help text.
std::string optionsUsage();

}  // namespace engine
