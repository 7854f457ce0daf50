/*
 * Hands addresses and files to other programs, first through the desktop portal over D-Bus, then
 * through xdg-open when the portal call fails. openUri and openFile build the arguments,
 * callPortal makes one blocking call, and its false result is what sends them to runProgram. Both
 * program starters share spawn, which passes the argument list straight to the new process.
 */
#include "engine/linux/DesktopPortal.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

extern char** environ;

namespace engine {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kOpenUri = "org.freedesktop.portal.OpenURI";
constexpr int kCallTimeoutMs = 10000;

// Starts argv[0], looked up on PATH, with this process's environment. The result is empty for an
// empty argv or a failed start. The pointers in args borrow from argv's strings, which outlive the
// call.
std::optional<pid_t> spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "phone: cannot start %s\n", args[0]);
        return std::nullopt;
    }
    return pid;
}

GDBusConnection* sessionBus() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (error) g_error_free(error);
    return bus;
}

// One call to the portal; false (and a console line) when no portal answered.
bool callPortal(const char* method, GVariant* parameters, GUnixFDList* fds) {
    GDBusConnection* bus = sessionBus();
    if (!bus) {
        // g_variant_new returns a floating reference that the D-Bus call would have taken over.
        // With no bus there is no such call, so it is sunk and released here.
        g_variant_unref(g_variant_ref_sink(parameters));
        return false;
    }
    GError* error = nullptr;
    // Blocks the caller for up to kCallTimeoutMs, 10 seconds. The expected reply is a single
    // object path, so true means that the portal took the request, not that an app has opened
    // anything.
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
        bus, kPortal, kPortalPath, kOpenUri, method, parameters, G_VARIANT_TYPE("(o)"),
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, fds, nullptr, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        std::fprintf(stderr, "portal: %s did not answer (%s); trying xdg-open\n", method,
                     error ? error->message : "no reply");
        if (error) g_error_free(error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

// Returns a floating variant, which the "@a{sv}" slot of the enclosing g_variant_new takes over,
// so callers don't release it.
GVariant* noOptions(bool ask) {
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
    if (ask) g_variant_builder_add(&options, "{sv}", "ask", g_variant_new_boolean(TRUE));
    return g_variant_builder_end(&options);
}

}  // namespace

bool startProgram(const std::vector<std::string>& argv) {
    auto pid = spawn(argv);
    if (!pid) return false;
    // Reaped at once by a second child would be tidier; a phone's app runs for minutes, so the zombie a
    // finished helper leaves is collected by the next waitpid sweep instead.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return true;
}

bool runProgram(const std::vector<std::string>& argv) {
    auto pid = spawn(argv);
    if (!pid) return false;
    int status = 0;
    if (waitpid(*pid, &status, 0) != *pid) return false;
    // A program ended by a signal counts as failed, just as one with a non-zero exit status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DesktopPortal::openUri(const std::string& uri) {
    if (callPortal("OpenURI", g_variant_new("(ss@a{sv})", "", uri.c_str(), noOptions(false)), nullptr))
        return true;
    return runProgram({"xdg-open", uri});
}

bool DesktopPortal::openFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "portal: cannot open %s\n", path.c_str());
        return false;
    }
    GUnixFDList* fds = g_unix_fd_list_new_from_array(&fd, 1);  // takes the descriptor
    // The "h" value 0 is an index into fds, not a descriptor number.
    bool opened = callPortal("OpenFile", g_variant_new("(sh@a{sv})", "", 0, noOptions(true)), fds);
    // Dropping the list closes the descriptor; the fallback below needs only the path.
    g_object_unref(fds);
    return opened || runProgram({"xdg-open", path});
}

}  // namespace engine
