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
    bool simulator = true;              // the app is told it runs in the desktop simulator
    bool openUrls = false;              // open web addresses in a real browser
    std::string device;                 // profile name; empty for the default
    std::string screenshot;             // PNG to write after start-up (headless)
    std::string home;                   // the phone's state folder; empty for the default
    std::string out;                    // where flows write their screenshots
    std::optional<std::int64_t> clock;  // wall clock start, epoch seconds (given as local time)
    std::optional<std::uint64_t> seed;
    double scale = 0;  // window pixels per device pixel; 0 fits the desktop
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
