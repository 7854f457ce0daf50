#pragma once

#include <string>

namespace engine {

// Who the app is on a Linux phone; the app's entry point fills it in.
struct PhoneIdentity {
    std::string appId;    // reverse-DNS id: desktop entry, icon, bus name ("com.example.app")
    std::string name;     // shown as the notifications' title
    std::string folder;   // the folder name under the XDG directories, and the installed program's name
    std::string gallery;  // the folder name under the pictures folder
    std::string version;
};

}  // namespace engine
