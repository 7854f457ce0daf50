#pragma once
// The --flow command: runs every flow file given (a file, or every .yaml of a folder), one line a flow,
// then "N passed, N failed" alone on its line.

#include <ostream>
#include <string>
#include <vector>

#include "engine/sim/Options.h"
#include "engine/sim/flow/FlowPlayer.h"

namespace engine {

// The flow files a --flow path stands for, in name order; empty when there are none.
std::vector<std::string> flowFiles(const std::string& path);

struct FlowTally {
    int passed = 0, failed = 0;
    bool allPassed() const { return failed == 0 && passed > 0; }
};

// Runs the files with the settings, writing the report to `out`. Every flow runs on a phone over
// settings.home, which keeps what one flow leaves for the next; with no home given, each flow gets a fresh
// temporary one.
FlowTally runFlowFiles(const std::vector<std::string>& paths, const FlowSettings& settings,
                       std::ostream& out);

// The whole command from the simulator's options: the phone over --home (a fresh temporary one for each flow
// when it is not given), the clock at --clock (or 2026-01-15T09:00 local), the window unless --headless.
// Returns the exit status.
int runFlows(const Options& options, const DeviceProfile& device, AppInstaller install,
             FlowTyping typing = {});

}  // namespace engine
