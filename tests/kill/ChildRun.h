#pragma once
// Runs the app as a child process, reads what it prints line by line, and kills it with SIGKILL at a chosen
// moment.

#include <functional>
#include <string>
#include <vector>

namespace killtest {

struct ChildOutcome {
    std::vector<std::string> lines;  // every whole line it printed before it ended
    std::vector<double> lineMs;      // when each line arrived, in ms from the start
    bool killed = false;             // we killed it (it had not ended by itself)
    bool hung = false;               // it printed nothing for the whole time allowed
    int exitStatus = -1;             // when it ended by itself
};

// When to kill: called with each line as it arrives (and once with an empty line at the start); returns the
// delay in milliseconds after which to kill, or a negative number to let it go on.
using KillPoint = std::function<double(const std::string& line, std::size_t index)>;

// `args[0]` is the program. Its stderr goes to `stderrFile`.
ChildOutcome runChild(const std::vector<std::string>& args, const std::string& stderrFile,
                      const KillPoint& killAt, double hangMs = 120000);

}  // namespace killtest
