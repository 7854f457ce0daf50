#include "engine/sim/services/SimUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

extern char** environ;

namespace engine {

namespace {

// The browser gets the address as one argument of its own; no shell ever sees it.
bool launchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "urls: cannot start xdg-open\n");
        return false;
    }
    // xdg-open hands over to the browser and returns at once.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

SimUrlOpener::SimUrlOpener(Outbox& outbox, PhoneSheets& sheets, bool openInBrowser)
    : outbox_(outbox), sheets_(sheets), openInBrowser_(openInBrowser) {}

bool SimUrlOpener::openUrl(std::string_view url) {
    bool opened = isOpenableUrl(url);
    if (opened && openInBrowser_) opened = launchBrowser(std::string(url));
    outbox_.append("openUrl", {{"url", url}, {"opened", opened}});
    if (opened) sheets_.present({"openUrl", "Navegador", {std::string(url)}});
    return opened;
}

}  // namespace engine
