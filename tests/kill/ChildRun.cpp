/*
 * Forks a program with its stdout on a pipe, cuts that output into lines and ends the child with
 * SIGKILL when a delay chosen by the caller's callback has run out. A single loop does it all:
 * poll waits for output or for the kill time, and each whole line is stored, then shown to the
 * callback. The loop runs until the pipe closes, and only then does waitpid settle how the child
 * ended.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

namespace killtest {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

ChildOutcome runChild(const std::vector<std::string>& args, const std::string& stderrFile,
                      const KillPoint& killAt, double hangMs) {
    ChildOutcome outcome;
    int out[2];
    // The copies dup2 makes lose the close-on-exec flag, so the program keeps its stdout but
    // neither of these two descriptors.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        std::perror("kill test: pipe");
        return outcome;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("kill test: fork");
        return outcome;
    }
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent; a failed exec
        // shows as exit status 127.
        _exit(127);
    }
    ::close(out[1]);

    std::string pending;
    std::optional<Clock::time_point> killTime;
    auto consider = [&](const std::string& line, std::size_t index) {
        // The first delay that is not negative stands; later lines cannot move it.
        if (killTime) return;
        const double delay = killAt(line, index);
        if (delay >= 0)
            killTime = Clock::now() + std::chrono::microseconds(static_cast<long long>(delay * 1000));
    };
    consider("", 0);
    const auto began = Clock::now();
    auto lastOutput = began;
    bool open = true;
    while (open) {
        int timeout = 100;
        if (killTime) {
            const double left = std::chrono::duration<double, std::milli>(*killTime - Clock::now()).count();
            // The cast cuts the fraction, so 2.4 ms left waits 3 and poll does not wake too early.
            timeout = left <= 0 ? 0 : static_cast<int>(left) + 1;
        }
        if (killTime && Clock::now() >= *killTime && !outcome.killed) {
            ::kill(pid, SIGKILL);
            outcome.killed = true;
        }
        pollfd p{out[0], POLLIN, 0};
        // Once killed, the kill time is past and would give a timeout of 0: a busy loop until the
        // pipe closes.
        const int ready = ::poll(&p, 1, outcome.killed ? 1000 : timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) {
            char buffer[4096];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                open = false;
            } else {
                lastOutput = Clock::now();
                pending.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
                    outcome.lines.push_back(pending.substr(0, nl));
                    outcome.lineMs.push_back(msSince(began));
                    pending.erase(0, nl + 1);
                    // The line is already stored, so indexes start at 1; 0 is the call before any
                    // output.
                    if (!outcome.killed) consider(outcome.lines.back(), outcome.lines.size());
                }
            }
        }
        if (!outcome.killed && msSince(lastOutput) > hangMs) {
            outcome.hung = true;
            ::kill(pid, SIGKILL);
            outcome.killed = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A kill that came after the child ended by itself did nothing.
    if (WIFEXITED(status)) {
        outcome.killed = false;
        outcome.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) {
        outcome.killed = false;
        // As shells do: SIGSEGV, 11, gives 139.
        outcome.exitStatus = 128 + WTERMSIG(status);
    }
    return outcome;
}

}  // namespace killtest
