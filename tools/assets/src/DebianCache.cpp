#include "DebianCache.h"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>
#include <vector>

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

bool downloadPackages(const std::vector<std::string>& names, const fs::path& debs) {
    std::vector<std::string> download{"apt-get", "download", "-q"};
    download.insert(download.end(), names.begin(), names.end());
    if (runCommand(download, debs.string(), true)) return true;
    // A machine whose package lists were never fetched knows no package yet; as with the set-up, a user
    // who is not root updates them through sudo.
    std::vector<std::string> update{"apt-get", "update", "-qq"};
    if (geteuid() != 0) update.insert(update.begin(), "sudo");
    runCommand(update, "", true);
    return runCommand(download, debs.string(), true);
}

enum class Unpacked { Done, Damaged, NotPlaced };

// Unpacks `deb` into `root` through a temporary folder beside it, and notes there which file it came from.
// Damaged when dpkg-deb cannot read the package, NotPlaced when the unpacked files cannot be put in place.
Unpacked unpackPackage(const std::string& name, const fs::path& debs, const std::string& deb,
                       const fs::path& root) {
    std::error_code ec;
    const fs::path temp = root.parent_path() / (name + ".part");
    fs::remove_all(temp, ec);
    fs::create_directories(temp, ec);
    if (!runCommand({"dpkg-deb", "-x", (debs / deb).string(), temp.string()})) {
        // One write a line: several packages are unpacked side by side.
        std::cerr << ("assets: dpkg-deb cannot unpack " + deb + "\n");
        return Unpacked::Damaged;
    }
    fs::remove_all(root, ec);
    fs::rename(temp, root, ec);
    if (ec || !writeFileAtomically((root / ".from-deb").string(), deb)) {
        std::cerr << ("assets: cannot place " + name + " in " + root.string() + "\n");
        return Unpacked::NotPlaced;
    }
    return Unpacked::Done;
}

// Unpacks each (name, .deb file) into its package's root; unpacking is mostly xz decompression of one
// package at a time, so several run side by side. The names of the damaged packages; nothing when a package
// could not be put in place (a full disk, a folder that cannot be written), which fetching again cannot mend.
std::optional<std::vector<std::string>> unpackPackages(
    const std::vector<std::pair<std::string, std::string>>& toUnpack, const fs::path& debs,
    const std::map<std::string, DebianPackage>& packages, int workers) {
    std::atomic<size_t> next{0};
    std::vector<Unpacked> results(toUnpack.size(), Unpacked::Done);
    auto unpackNext = [&] {
        for (size_t i; (i = next++) < toUnpack.size();) {
            const auto& [name, deb] = toUnpack[i];
            results[i] = unpackPackage(name, debs, deb, packages.at(name).root);
        }
    };
    std::vector<std::thread> pool;
    const size_t threads = std::min(toUnpack.size(), static_cast<size_t>(std::max(1, workers)));
    try {
        for (size_t i = 0; i < threads; ++i)
            pool.emplace_back(unpackNext);
    } catch (const std::system_error&) {
        // No thread to be had: this one unpacks what the others leave.
        unpackNext();
    }
    for (std::thread& t : pool)
        t.join();
    std::vector<std::string> damaged;
    for (size_t i = 0; i < toUnpack.size(); ++i) {
        if (results[i] == Unpacked::NotPlaced) return std::nullopt;
        if (results[i] == Unpacked::Damaged) damaged.push_back(toUnpack[i].first);
    }
    return damaged;
}

// Renames each named package's cached file to <file>.damaged, which no later run takes.
bool moveAsideDamaged(const std::vector<std::string>& names, const fs::path& debs) {
    for (const std::string& name : names) {
        const std::string deb = findDeb(debs, name);
        std::error_code ec;
        fs::rename(debs / deb, debs / (deb + ".damaged"), ec);
        if (ec) {
            std::cerr << "assets: cannot move the damaged " << deb << " aside\n";
            return false;
        }
        std::cerr << "assets: " << deb << " is damaged; moved aside as " << deb << ".damaged\n";
    }
    return true;
}

}  // namespace

std::optional<std::map<std::string, DebianPackage>> cachedPackages(const std::set<std::string>& names,
                                                                   const std::string& cacheDir, int workers) {
    bool named = true;
    for (const std::string& name : names) {
        if (!plainPackageName(name)) {
            std::cerr << "assets: not a package name: " << name << "\n";
            named = false;
        }
    }
    if (!named) return std::nullopt;
    const fs::path debs = fs::path(cacheDir) / "debs";
    std::error_code ec;
    fs::create_directories(debs, ec);
    fs::create_directories(fs::path(cacheDir) / "unpacked", ec);

    std::vector<std::string> missing;
    for (const std::string& name : names) {
        if (findDeb(debs, name).empty()) missing.push_back(name);
    }
    bool downloaded = true;
    if (!missing.empty()) {
        std::cout << "assets: downloading " << missing.size() << " packages" << std::endl;
        downloaded = downloadPackages(missing, debs);
    }

    std::map<std::string, DebianPackage> packages;
    std::vector<std::pair<std::string, std::string>> toUnpack;  // name, .deb file
    bool complete = true;
    for (const std::string& name : names) {
        const std::string deb = findDeb(debs, name);
        if (deb.empty()) {
            std::cerr << "assets: apt-get download " << name
                      << (downloaded ? " gave no package\n" : " failed\n");
            complete = false;
            continue;
        }
        const fs::path root = fs::path(cacheDir) / "unpacked" / name;
        std::string from;
        if (!readWholeFile((root / ".from-deb").string(), from) || from != deb)
            toUnpack.emplace_back(name, deb);
        packages[name] = DebianPackage{name, versionOf(deb), root.string()};
    }
    if (!complete) return std::nullopt;

    std::optional<std::vector<std::string>> damaged = unpackPackages(toUnpack, debs, packages, workers);
    if (!damaged) return std::nullopt;
    if (damaged->empty()) return packages;
    // A package that cannot be unpacked (a download cut short, a damaged file) is moved aside and
    // fetched once more, so neither this build nor a later one keeps failing on the cached file.
    if (!moveAsideDamaged(*damaged, debs) || !downloadPackages(*damaged, debs)) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> again;
    for (const std::string& name : *damaged) {
        const std::string deb = findDeb(debs, name);
        if (deb.empty()) {
            std::cerr << "assets: apt-get download " << name << " gave no package\n";
            return std::nullopt;
        }
        again.emplace_back(name, deb);
        packages[name].version = versionOf(deb);
    }
    damaged = unpackPackages(again, debs, packages, workers);
    if (damaged && damaged->empty()) return packages;
    if (damaged) moveAsideDamaged(*damaged, debs);
    return std::nullopt;
}

}  // namespace assets
