// The package cache on made-up packages: a stand-in apt-get on PATH hands out small .deb files and notes
// every call, so the test sees what is downloaded, in how many calls, and what is unpacked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "DebianCache.h"

using namespace assets;
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class DebianCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("debian-cache-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        cache_ = folder_ / "cache";
        fs::create_directories(cache_ / "debs");
        makeDeb("alpha", "1.0-1");
        makeDeb("beta", "2:3.1-2");
        makeDeb("gamma", "0.5");
        // apt-get download copies the packages it is asked for from the archive folder, all or none;
        // apt-get update and sudo only note that they ran.
        writeText(folder_ / "bin/apt-get", "#!/bin/sh\necho \"$*\" >> '" + log().string() + "'\n" +
                                               "[ \"$1\" = download ] || exit 0\nshift 2\n"
                                               "for p; do ls '" +
                                               archive().string() +
                                               "'/\"$p\"_*.deb >/dev/null 2>&1 || exit 100; done\n"
                                               "for p; do cp '" +
                                               archive().string() + "'/\"$p\"_*.deb .; done\n");
        writeText(folder_ / "bin/sudo", "#!/bin/sh\nexec \"$@\"\n");
        fs::permissions(folder_ / "bin/apt-get", fs::perms::owner_all);
        fs::permissions(folder_ / "bin/sudo", fs::perms::owner_all);
        path_ = std::getenv("PATH");
        setenv("PATH", ((folder_ / "bin").string() + ":" + path_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", path_.c_str(), 1);
        fs::remove_all(folder_);
    }

    fs::path archive() const { return folder_ / "archive"; }
    fs::path log() const { return folder_ / "apt-get.log"; }

    // A package holding usr/share/<name>/version.txt, in the archive folder under apt-get's file name.
    void makeDeb(const std::string& name, const std::string& version) {
        const fs::path tree = folder_ / "tree" / name;
        writeText(tree / "DEBIAN/control",
                  "Package: " + name + "\nVersion: " + version +
                      "\nArchitecture: all\nMaintainer: nobody\nDescription: test\n");
        writeText(tree / "usr/share" / name / "version.txt", version);
        std::string file = name + "_" + version + "_all.deb";
        for (size_t p; (p = file.find(':')) != std::string::npos;)
            file.replace(p, 1, "%3a");
        fs::create_directories(archive());
        const std::string build = "dpkg-deb --build --root-owner-group '" + tree.string() + "' '" +
                                  (archive() / file).string() + "' >/dev/null";
        ASSERT_EQ(std::system(build.c_str()), 0);
    }

    fs::path folder_, cache_;
    std::string path_;
};

}  // namespace

TEST_F(DebianCacheTest, DownloadsWhatIsMissingInOneCallAndUnpacksEveryPackage) {
    fs::copy_file(archive() / "alpha_1.0-1_all.deb", cache_ / "debs/alpha_1.0-1_all.deb");
    const auto packages = cachedPackages({"alpha", "beta", "gamma"}, cache_.string(), 2);
    ASSERT_TRUE(packages);
    EXPECT_EQ(readText(log()), "download -q beta gamma\n");
    ASSERT_EQ(packages->size(), 3u);
    for (const auto& [name, version] : {std::pair{"alpha", "1.0-1"}, {"beta", "2:3.1-2"}, {"gamma", "0.5"}}) {
        const DebianPackage& p = packages->at(name);
        EXPECT_EQ(p.version, version);
        EXPECT_EQ(readText(fs::path(p.root) / "usr/share" / name / "version.txt"), version) << name;
        EXPECT_FALSE(fs::exists(cache_ / "unpacked" / (std::string(name) + ".part"))) << name;
    }

    // Everything is in the cache now: no call, and what was unpacked stays as it is.
    writeText(cache_ / "unpacked/beta/kept.txt", "");
    ASSERT_TRUE(cachedPackages({"alpha", "beta", "gamma"}, cache_.string(), 2));
    EXPECT_EQ(readText(log()), "download -q beta gamma\n");
    EXPECT_TRUE(fs::exists(cache_ / "unpacked/beta/kept.txt"));
}

TEST_F(DebianCacheTest, FailsWhenAPackageCannotBeHad) {
    // An unknown package: the download is tried again after reading the package lists, then given up.
    EXPECT_FALSE(cachedPackages({"alpha", "delta"}, cache_.string(), 2));
    EXPECT_EQ(readText(log()), "download -q alpha delta\nupdate -qq\ndownload -q alpha delta\n");

    // A name that is not a package name reaches no command.
    fs::remove(log());
    EXPECT_FALSE(cachedPackages({"alpha", "../beta"}, cache_.string(), 2));
    EXPECT_FALSE(fs::exists(log()));
}

TEST_F(DebianCacheTest, ADamagedPackageInTheCacheIsMovedAsideAndFetchedAgain) {
    // A download cut short: the cached file is kept aside and the package fetched and unpacked anew.
    const std::string whole = readText(archive() / "alpha_1.0-1_all.deb");
    writeText(cache_ / "debs/alpha_1.0-1_all.deb", whole.substr(0, whole.size() / 2));
    const auto packages = cachedPackages({"alpha", "gamma"}, cache_.string(), 2);
    ASSERT_TRUE(packages);
    EXPECT_EQ(readText(log()), "download -q gamma\ndownload -q alpha\n");
    EXPECT_EQ(readText(fs::path(packages->at("alpha").root) / "usr/share/alpha/version.txt"), "1.0-1");
    EXPECT_EQ(readText(cache_ / "debs/alpha_1.0-1_all.deb.damaged"), whole.substr(0, whole.size() / 2));

    // Damaged in the archive too: given up, and the next run tries again rather than taking it.
    fs::remove(log());
    writeText(archive() / "beta_2%3a3.1-2_all.deb", "not a package");
    EXPECT_FALSE(cachedPackages({"beta"}, cache_.string(), 2));
    EXPECT_EQ(readText(log()), "download -q beta\ndownload -q beta\n");
    EXPECT_FALSE(fs::exists(cache_ / "debs/beta_2%3a3.1-2_all.deb"));
}
