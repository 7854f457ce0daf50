#include "engine/sim/services/PhoneHome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".brioluz-phone";

bool isEmptyFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec) && fs::directory_iterator(dir, ec) == fs::directory_iterator();
}

}  // namespace

PhoneHome::PhoneHome(std::string root, std::string resources)
    : root_(std::move(root)), resources_(std::move(resources)) {}

std::string PhoneHome::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/brioluz/phone";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brioluz/phone";
}

std::optional<PhoneHome> PhoneHome::open(const std::string& dir, bool wipe, const std::string& resources) {
    std::error_code ec;
    // Resolved once, as the kernel resolves it (links followed, then ".."), and only that path is checked,
    // used and wiped: "a/missing/../b" or "link/../b" must not check one folder and empty another.
    fs::path root = dir.empty() ? fs::path() : fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (ec || dir.empty()) {
        std::fprintf(stderr, "phone: bad home folder \"%s\"\n", dir.c_str());
        return std::nullopt;
    }
    if (fs::exists(root, ec) && !fs::exists(root / kMarker, ec) && !isEmptyFolder(root)) {
        std::fprintf(stderr, "phone: %s is not a phone home (no %s) and is not empty; not using it\n",
                     root.c_str(), kMarker);
        return std::nullopt;
    }
    PhoneHome home(root.string(), resources);
    if (wipe ? !home.wipe() : !home.layOut()) return std::nullopt;
    return home;
}

bool PhoneHome::layOut() const {
    std::error_code ec;
    auto makeFolder = [&](const std::string& d) {
        fs::create_directories(d, ec);
        if (ec) std::fprintf(stderr, "phone: cannot create %s: %s\n", d.c_str(), ec.message().c_str());
        return !ec;
    };
    // The mark comes first: a process killed while it lays the folder out leaves an empty folder or a
    // marked one, never one that the check above refuses for ever.
    if (!makeFolder(root_)) return false;
    fs::path marker = fs::path(root_) / kMarker;
    if (!fs::exists(marker, ec)) {
        if (std::FILE* f = std::fopen(marker.c_str(), "w")) {
            std::fclose(f);
        } else {
            std::fprintf(stderr, "phone: cannot mark %s as a phone home\n", root_.c_str());
            return false;
        }
    }
    for (const std::string& d : {applicationSupport(), documents(), temporary(), preferences(), gallery()})
        if (!makeFolder(d)) return false;
    return true;
}

bool PhoneHome::wipe() {
    std::error_code ec;
    if (fs::exists(root_, ec)) {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(root_, ec))
            if (entry.path().filename() != kMarker) entries.push_back(entry.path());
        for (const auto& path : entries) {
            fs::remove_all(path, ec);
            if (ec) {
                std::fprintf(stderr, "phone: cannot wipe %s: %s\n", path.c_str(), ec.message().c_str());
                return false;
            }
        }
    }
    return layOut();
}

}  // namespace engine
