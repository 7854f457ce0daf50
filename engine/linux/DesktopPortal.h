#pragma once
// Handing addresses and files to the rest of the phone: the desktop portal's OpenURI interface
// (org.freedesktop.portal.OpenURI on the session bus), which asks the user which app opens a file, and
// xdg-open where no portal answers. Programs are started with their arguments as they are: no shell
// ever reads an address or a path.

#include <string>
#include <vector>

namespace engine {

// Starts a program found on PATH with these arguments (argv[0] first) and does not wait for it.
bool startProgram(const std::vector<std::string>& argv);
// Starts it and waits; true when it exited with status 0.
bool runProgram(const std::vector<std::string>& argv);

class DesktopPortal {
  public:
    // A web or mail address, in the user's browser or mail app.
    static bool openUri(const std::string& uri);
    // A file, offered to the app the user picks (the portal's chooser), or to the default app.
    static bool openFile(const std::string& path);
};

}  // namespace engine
