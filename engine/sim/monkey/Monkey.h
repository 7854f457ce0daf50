#pragma once
// The --monkey command: plays a number of random events on the app, headless, on virtual clocks. Taps
// (mostly on objects that take touches), drags, back keys, typed text, suspend and resume, rotation, clock
// jumps, notification taps, exits and restarts. The same seed, device and clock play the same events.
//
// A crash, a sanitizer report or an uncaught exception prints the seed, the event's number and what it was
// before the process dies, so the run can be repeated up to that event.

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/device/DeviceProfile.h"
#include "engine/sim/Options.h"
#include "engine/sim/flow/FlowPlayer.h"

namespace engine {

struct MonkeySettings {
    DeviceProfile device = defaultDevice();
    std::string home;  // the phone's folder; empty for a fresh temporary one
    std::uint64_t events = 1000;
    std::uint64_t seed = 1;
    std::int64_t clock = 0;  // the wall clock at the start, epoch seconds
    AppInstaller install;
    FlowTyping typing;
};

struct MonkeyTally {
    std::uint64_t events = 0, launches = 0, taps = 0, drags = 0, keys = 0, texts = 0, lifecycle = 0,
                  rotations = 0, clockJumps = 0, notificationTaps = 0;
};

// Plays the events; false when the phone's home could not be used. A line to `out` at the end.
bool runMonkey(const MonkeySettings& settings, std::ostream& out, MonkeyTally* tally = nullptr);

// The whole command from the simulator's options; returns the exit status.
int runMonkeyCommand(const Options& options, const DeviceProfile& device, AppInstaller install,
                     FlowTyping typing = {});

}  // namespace engine
