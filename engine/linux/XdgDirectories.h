#pragma once
// Where a Linux session keeps a user's files (the XDG base directories and the pictures folder), and the
// app's folders inside them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads one environment variable; empty when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
EnvironmentLookup processEnvironment();

struct XdgDirectories {
    std::string home, dataHome, configHome, cacheHome, pictures;
};

// The session's folders by the XDG rules: a variable that is unset, empty or not absolute falls back to
// its default under $HOME; the pictures folder comes from `userDirs` (the text of user-dirs.dirs).
// Empty without a usable $HOME.
std::optional<XdgDirectories> xdgDirectories(const EnvironmentLookup& env,
                                             std::optional<std::string_view> userDirs = std::nullopt);
// The same from the process's environment and $XDG_CONFIG_HOME/user-dirs.dirs.
std::optional<XdgDirectories> sessionDirectories();

// XDG_PICTURES_DIR from the text of user-dirs.dirs ("$HOME/..." or an absolute path); empty when the
// file does not name one.
std::optional<std::string> picturesDirectory(std::string_view userDirs, std::string_view home);

// The app's folders on the phone.
struct PhoneFolders {
    std::string applicationSupport;  // $XDG_DATA_HOME/<app>
    std::string documents;           // $XDG_DATA_HOME/<app>/Documents
    std::string temporary;           // $XDG_CACHE_HOME/<app>
    std::string preferences;         // $XDG_CONFIG_HOME/<app>
    std::string gallery;             // <pictures>/<Gallery name>
    std::string notificationsFile;   // $XDG_DATA_HOME/<app>/notifications.json

    static PhoneFolders forApp(const XdgDirectories& xdg, std::string_view folder,
                               std::string_view galleryName);
    // Makes the folders the app writes into (not the gallery: it is made with its first picture).
    bool create() const;
};

}  // namespace engine
