#include "DebianCache.h"

#include <filesystem>
#include <iostream>

#include <unistd.h>

#include "AtomicWrite.h"
#include "Command.h"

namespace assets {
namespace fs = std::filesystem;
namespace {

bool plainPackageName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
              c == '-' || c == '+' || c == '.'))
            return false;
    }
    return true;
}

std::string findDeb(const fs::path& debs, const std::string& name) {
    std::error_code ec;
    std::string best;
    for (const auto& entry : fs::directory_iterator(debs, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(name + "_", 0) == 0 && entry.path().extension() == ".deb" &&
            (best.empty() || file < best)) {
            best = file;
        }
    }
    return best;
}

std::string versionOf(const std::string& debFile) {
    const size_t a = debFile.find('_');
    const size_t b = debFile.find('_', a + 1);
    std::string v = debFile.substr(a + 1, b - a - 1);
    for (size_t p; (p = v.find("%3a")) != std::string::npos;)
        v.replace(p, 3, ":");
    return v;
}

}  // namespace

std::optional<DebianPackage> cachedPackage(const std::string& name, const std::string& cacheDir) {
    if (!plainPackageName(name)) {
        std::cerr << "assets: not a package name: " << name << "\n";
        return std::nullopt;
    }
    const fs::path debs = fs::path(cacheDir) / "debs";
    std::error_code ec;
    fs::create_directories(debs, ec);
    std::string deb = findDeb(debs, name);
    if (deb.empty()) {
        std::cout << "assets: downloading " << name << std::endl;
        bool ok = runCommand({"apt-get", "download", "-q", name}, debs.string(), true);
        if (!ok) {
            // A machine whose package lists were never fetched knows no package yet; as with the
            // set-up, a user who is not root updates them through sudo.
            std::vector<std::string> update{"apt-get", "update", "-qq"};
            if (geteuid() != 0) update.insert(update.begin(), "sudo");
            runCommand(update, "", true);
            ok = runCommand({"apt-get", "download", "-q", name}, debs.string(), true);
        }
        deb = findDeb(debs, name);
        if (!ok || deb.empty()) {
            std::cerr << "assets: apt-get download " << name << " failed\n";
            return std::nullopt;
        }
    }
    const fs::path root = fs::path(cacheDir) / "unpacked" / name;
    const fs::path marker = root / ".from-deb";
    std::string from;
    if (!readWholeFile(marker.string(), from) || from != deb) {
        const fs::path temp = fs::path(cacheDir) / "unpacked" / (name + ".part");
        fs::remove_all(temp, ec);
        fs::create_directories(temp, ec);
        if (!runCommand({"dpkg-deb", "-x", (debs / deb).string(), temp.string()})) {
            std::cerr << "assets: dpkg-deb cannot unpack " << deb << "\n";
            return std::nullopt;
        }
        fs::remove_all(root, ec);
        fs::rename(temp, root, ec);
        if (ec || !writeFileAtomically(marker.string(), deb)) {
            std::cerr << "assets: cannot place " << name << " in " << root << "\n";
            return std::nullopt;
        }
    }
    return DebianPackage{name, versionOf(deb), root.string()};
}

}  // namespace assets
