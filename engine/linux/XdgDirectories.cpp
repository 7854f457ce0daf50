/*
 * Turns environment variables and the text of user-dirs.dirs into folder paths, then into the
 * app's own folders. The path rules ask a lookup function instead of the process, so they work on
 * whatever environment they are given. A session is resolved in two passes, because user-dirs.dirs
 * can be found only once the config folder is known. Working out the paths touches no disk;
 * folders are made only when create is called.
 */
#include "engine/linux/XdgDirectories.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/services/AtomicFile.h"

namespace engine {

// A variable set to nothing comes back as an empty string, not as nullopt, so callers test for
// both. The value is copied because a later change to the environment may overwrite what getenv
// points to.
EnvironmentLookup processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

namespace {

std::string absoluteOr(const EnvironmentLookup& env, const char* name, std::string fallback) {
    auto value = env(name);
    if (value && !value->empty() && value->front() == '/') return *value;
    return fallback;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Reads the text line by line: a later valid entry replaces an earlier one, and a malformed one
// leaves it standing. With home /home/me, "$HOME/Fotos" gives /home/me/Fotos.
std::optional<std::string> picturesDirectory(std::string_view userDirs, std::string_view home) {
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    std::optional<std::string> found;
    while (!userDirs.empty()) {
        std::size_t end = userDirs.find('\n');
        std::string_view line = trimmed(userDirs.substr(0, end));
        userDirs = end == std::string_view::npos ? std::string_view{} : userDirs.substr(end + 1);
        if (line.substr(0, key.size()) != key) continue;
        std::string_view value = line.substr(key.size());
        // The size test stops a lone quote, which is both front and back, from passing as a quoted
        // value.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // The sixth character must be a slash, so "$HOMES/x" is not taken for a path under home.
        if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/'))
            found = std::string(home) + std::string(value.substr(5));
        else if (!value.empty() && value.front() == '/')
            found = std::string(value);
    }
    // "$HOME/" alone means the desktop is off, which for pictures means none of their own.
    if (found && (found->empty() || *found == std::string(home) || *found == std::string(home) + "/"))
        return std::nullopt;
    return found;
}

std::optional<XdgDirectories> xdgDirectories(const EnvironmentLookup& env,
                                             std::optional<std::string_view> userDirs) {
    auto home = env("HOME");
    if (!home || home->empty() || home->front() != '/') return std::nullopt;
    XdgDirectories d;
    d.home = *home;
    d.dataHome = absoluteOr(env, "XDG_DATA_HOME", d.home + "/.local/share");
    d.configHome = absoluteOr(env, "XDG_CONFIG_HOME", d.home + "/.config");
    d.cacheHome = absoluteOr(env, "XDG_CACHE_HOME", d.home + "/.cache");
    std::optional<std::string> pictures;
    if (userDirs) pictures = picturesDirectory(*userDirs, d.home);
    d.pictures = pictures.value_or(d.home + "/Pictures");
    return d;
}

std::optional<XdgDirectories> sessionDirectories() {
    EnvironmentLookup env = processEnvironment();
    auto first = xdgDirectories(env);
    if (!first) {
        std::fprintf(stderr, "phone: $HOME is not set to an absolute folder\n");
        return std::nullopt;
    }
    auto userDirs = readWholeFile(first->configHome + "/user-dirs.dirs");
    // Without the file the first result stands, with its pictures folder at Pictures under home.
    if (!userDirs) return first;
    return xdgDirectories(env, std::string_view(*userDirs));
}

PhoneFolders PhoneFolders::forApp(const XdgDirectories& xdg, std::string_view folder,
                                  std::string_view galleryName) {
    std::string app(folder);
    PhoneFolders f;
    f.applicationSupport = xdg.dataHome + "/" + app;
    f.documents = f.applicationSupport + "/Documents";
    f.temporary = xdg.cacheHome + "/" + app;
    f.preferences = xdg.configHome + "/" + app;
    f.gallery = xdg.pictures + "/" + std::string(galleryName);
    f.notificationsFile = f.applicationSupport + "/notifications.json";
    return f;
}

bool PhoneFolders::create() const {
    for (const std::string* dir : {&applicationSupport, &documents, &temporary, &preferences}) {
        std::error_code ec;
        std::filesystem::create_directories(*dir, ec);
        // A folder that already exists is no error, so later starts pass here too.
        if (ec || !std::filesystem::is_directory(*dir, ec)) {
            std::fprintf(stderr, "phone: cannot make the folder %s\n", dir->c_str());
            return false;
        }
    }
    return true;
}

}  // namespace engine
