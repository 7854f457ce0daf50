#pragma once
// Runs another program without a shell, so file and package names are passed as they are.

#include <string>
#include <vector>

namespace assets {

// Runs argv[0] (looked up on PATH) with the arguments in `workingDirectory` ("" = current); its output
// goes to ours unless `quiet`. True when it exits with status 0.
bool runCommand(const std::vector<std::string>& argv, const std::string& workingDirectory = "",
                bool quiet = false);

}  // namespace assets
