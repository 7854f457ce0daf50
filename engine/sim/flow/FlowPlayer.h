#pragma once
// Plays one flow on a simulated phone in the headless host, on virtual clocks. Steps that look for an
// element let the clocks run, frame by frame, until it shows (or goes), for at most their timeout.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/DeviceProfile.h"
#include "engine/runtime/Runtime.h"
#include "engine/sim/flow/FlowFile.h"

namespace engine {

// Sets the app up on a fresh runtime (its handlers and scenes); the runtime keeps the result for the run.
using AppInstaller = std::function<std::shared_ptr<void>(Runtime&)>;

// Typing into the control that holds the keyboard focus, for inputText and eraseText. Each returns false
// when no control has the focus.
struct FlowTyping {
    std::function<bool(Runtime&, const std::string& text)> type;
    std::function<bool(Runtime&, int characters)> erase;
};

struct FlowSettings {
    DeviceProfile device = defaultDevice();  // unless the flow names one; its app goes with the flow's
    std::string home;                        // the phone's state folder (runFlowFiles: empty for a new one)
    bool reset = false;                      // wipe the home before the flow: a new phone
    std::int64_t clock = 0;                  // the wall clock at the start, epoch seconds
    std::optional<std::uint64_t> seed;
    std::string out;  // screenshots and failure reports
    AppInstaller install;
    FlowTyping typing;
    // Called after every frame the flow lets pass (the window shows it and keeps real time); empty headless.
    std::function<void(Runtime&)> onFrame;
    // Called as each step passes, before the next one starts (--trace).
    std::function<void(const Step&)> onStepPassed;
};

struct FlowOutcome {
    bool passed = false;
    // The failing step: its file, line and text, and why it failed.
    std::string file;
    int line = 0;
    std::string step;
    std::string why;
    // What was saved of the screen at the failure (empty when nothing could be).
    std::string screenshot, tree;
};

FlowOutcome playFlow(const Flow& flow, const FlowSettings& settings);

}  // namespace engine
