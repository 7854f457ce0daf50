/*
 * Forks a child that turns into the requested program, then waits for it and reports its exit
 * status as a bool.
 */
#include "Command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace assets {

bool runCommand(const std::vector<std::string>& argv, const std::string& workingDirectory, bool quiet) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(127);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
        }
        execvp(args[0], args.data());
        // Reached only when execvp fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace assets
