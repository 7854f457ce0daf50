/*
 * Expands the given paths into flow files, then parses and plays them one after another, turning
 * each outcome into a report line and a count. runFlows builds the settings and the optional
 * window from the options and hands them to runFlowFiles, whose tally becomes the exit status. A
 * path without flow files or a file that does not parse counts as a failure and the run goes on,
 * so one bad file does not hide the results of the others.
 */
#include "engine/sim/flow/FlowRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/runtime/WallClock.h"
#include "engine/sim/flow/FlowWindow.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool isFlowFile(const fs::path& p) {
    return p.extension() == ".yaml" || p.extension() == ".yml";
}

// A failure reads like "failed  login  (login.yaml:12)  tapOn: not found". A parse error has no
// step, and a line of 0 is left out, so those parts appear only when known.
void report(std::ostream& out, const std::string& name, const FlowOutcome& o) {
    if (o.passed) {
        out << "passed  " << name << "\n";
        return;
    }
    out << "failed  " << name << "  (" << o.file;
    if (o.line > 0) out << ":" << o.line;
    out << ")";
    if (!o.step.empty()) out << "  " << o.step;
    out << ": " << o.why;
    if (!o.screenshot.empty()) out << "  [" << o.screenshot << "]";
    out << "\n";
}

// A folder of its own under the system's temporary folder, removed when the run ends.
class TemporaryHome {
  public:
    TemporaryHome() {
        std::string pattern = (fs::temp_directory_path() / "phone-flow-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the pattern must be a writable
        // string. On failure path_ stays empty, which runFlowFiles checks before playing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryHome() {
        // With an error code, a removal that fails is ignored instead of throwing out of a
        // destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

std::vector<std::string> flowFiles(const std::string& path) {
    std::vector<std::string> files;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        for (const auto& entry : fs::directory_iterator(path, ec)) {
            if (entry.is_regular_file() && isFlowFile(entry.path())) files.push_back(entry.path().string());
        }
        // Directory iteration has no set order. The sort compares characters, so flow10.yaml comes
        // before flow2.yaml.
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(path, ec)) {
        // A file named directly is taken whatever its extension.
        files.push_back(path);
    }
    return files;
}

FlowTally runFlowFiles(const std::vector<std::string>& paths, const FlowSettings& settings,
                       std::ostream& out) {
    FlowTally tally;
    FlowSettings each = settings;
    for (const std::string& path : paths) {
        std::vector<std::string> files = flowFiles(path);
        if (files.empty()) {
            out << "failed  " << path << ": no flow file there (.yaml)\n";
            ++tally.failed;
        }
        for (const std::string& file : files) {
            FlowParse parsed = readFlowFile(file);
            if (!parsed.flow) {
                FlowOutcome o;
                o.file = parsed.error.file;
                o.line = parsed.error.line;
                o.why = parsed.error.message;
                report(out, fs::path(file).stem().string(), o);
                ++tally.failed;
                // This skips the clearing of each.reset below, so a reset still reaches the first
                // flow that really plays.
                continue;
            }
            // Without a home of its own each flow starts on a new phone, whatever ran before it.
            TemporaryHome temporary;
            // The test reads settings.home, not each.home, which after the first flow still holds
            // the previous temporary path. The folder lives until this pass of the loop ends, so
            // it outlasts playFlow.
            if (settings.home.empty()) {
                if (temporary.path().empty()) {
                    out << "failed  " << parsed.flow->name << ": cannot make a temporary phone home\n";
                    ++tally.failed;
                    continue;
                }
                each.home = temporary.path();
            }
            FlowOutcome o = playFlow(*parsed.flow, each);
            report(out, parsed.flow->name, o);
            ++(o.passed ? tally.passed : tally.failed);
            // --reset makes a new phone for the first flow only; the next ones find what it left.
            each.reset = false;
            out.flush();
        }
    }
    out << tally.passed << " passed, " << tally.failed << " failed\n";
    out.flush();
    return tally;
}

int runFlows(const Options& options, const DeviceProfile& device, AppInstaller install, FlowTyping typing) {
    FlowSettings settings;
    settings.device = device;
    settings.reset = options.reset;
    settings.seed = options.seed;
    settings.out = options.out;
    settings.install = std::move(install);
    settings.typing = std::move(typing);
    settings.clock = options.clock ? *options.clock : parseLocalDateTime("2026-01-15T09:00").value_or(0);

    settings.home = options.home;
    if (options.trace) {
        // Flushed at once: whoever reads the lines may stop the process at any moment.
        settings.onStepPassed = [](const Step& step) {
            std::cout << "step " << step.file << ":" << step.line << " passed: " << step.written << std::endl;
        };
    }

    std::unique_ptr<FlowWindow> window;
    if (!options.headless) {
        window = FlowWindow::open(device, options.scale);
        if (!window) return 1;
        // The callback holds a reference to the local window pointer, which is valid because the
        // flows finish before this function returns.
        settings.onFrame = [&window](Runtime& runtime) { window->show(runtime); };
    }
    FlowTally tally = runFlowFiles(options.flows, settings, std::cout);
    // A run in which nothing was played also returns 1, since allPassed needs at least one pass.
    return tally.allPassed() ? 0 : 1;
}

}  // namespace engine
