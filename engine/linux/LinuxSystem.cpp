/*
 * Collects the system's version and model from files, with fallbacks, and shapes them into the
 * device profile; it also moves text to and from SDL's clipboard. readSystemFacts runs first, as
 * phoneProfile takes its result.
 */
#include "engine/linux/LinuxSystem.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/services/AtomicFile.h"

namespace engine {

namespace {

// A device-tree string ends in a NUL; a firmware file in a newline.
std::string firstLineOf(const std::string& path) {
    auto bytes = readWholeFile(path);
    if (!bytes) return "";
    // The length 2 is needed to get the NUL into the search set, since a plain literal would end
    // at it. When neither character is found, the whole content is returned.
    std::string line = bytes->substr(0, bytes->find_first_of(std::string("\n\0", 2)));
    return line;
}

}  // namespace

// Walks the text line by line and returns the first VERSION_ID. The line VERSION_ID="12" leaves
// "12" with its quotes after the 11-character key, and then 12 without them.
std::string osReleaseVersion(const std::string& osRelease) {
    std::size_t start = 0;
    while (start < osRelease.size()) {
        std::size_t end = osRelease.find('\n', start);
        // The last line may lack a newline.
        if (end == std::string::npos) end = osRelease.size();
        std::string line = osRelease.substr(start, end - start);
        start = end + 1;
        if (line.rfind("VERSION_ID=", 0) != 0) continue;
        std::string value = line.substr(11);
        // Quotes come off only as a matching pair; the size check keeps a lone quote from counting
        // as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}

SystemFacts readSystemFacts() {
    SystemFacts facts;
    if (auto osRelease = readWholeFile("/etc/os-release")) facts.systemVersion = osReleaseVersion(*osRelease);
    if (facts.systemVersion.empty()) {
        utsname u{};
        if (uname(&u) == 0) facts.systemVersion = u.release;
    }
    facts.model = firstLineOf("/proc/device-tree/model");
    // Reached when the device tree gives no model.
    if (facts.model.empty()) facts.model = firstLineOf("/sys/class/dmi/id/product_name");
    if (facts.model.empty()) facts.model = "Linux";
    return facts;
}

DeviceProfile phoneProfile(int pixelWidth, int pixelHeight, double scale, const SystemFacts& facts,
                           const PhoneIdentity& identity) {
    DeviceProfile p;
    p.name = kLinuxPlatform;
    p.pixelWidth = std::max(1, pixelWidth);
    p.pixelHeight = std::max(1, pixelHeight);
    // Written as a negation so that NaN is caught as well; zero, negative and infinite scales also
    // become 1.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    char description[160];
    // snprintf cuts the text at 159 characters, so a long model name may be shortened here, while
    // p.model keeps it whole.
    std::snprintf(description, sizeof description, "Linux phone, %d x %d at scale %g, %s", p.pixelWidth,
                  p.pixelHeight, scale, facts.model.c_str());
    p.description = description;
    p.statusBarHeightPx = 0;
    p.safeAreaPx = {};
    p.platform = kLinuxPlatform;
    p.store = kNoStore;
    p.apiLevel = 0;
    p.systemVersion = facts.systemVersion;
    // An empty version leaves the profile's own default in place.
    if (!identity.version.empty()) p.appVersion = identity.version;
    p.packageName = identity.appId;
    p.model = facts.model;
    return p;
}

void LinuxClipboard::setText(std::string_view text) {
    // A string_view need not end in a NUL, which SDL's C string requires.
    std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0)
        std::fprintf(stderr, "clipboard: the session refused the text: %s\n", SDL_GetError());
}

std::string LinuxClipboard::text() const {
    if (!SDL_HasClipboardText()) return "";
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL returns an allocated copy that the caller must free.
    SDL_free(text);
    return result;
}

}  // namespace engine
