/*
 * Checks the file service of a simulated phone, which turns a base directory and a relative name
 * into a path and reads, writes or removes the file there. The fixture lays out a phone home in
 * one temporary folder and keeps the app's resources in another, outside that home. Names are
 * judged first by their spelling alone, then through the service, where a name that leaves its
 * folder must fail and leave the disk as it was.
 */
#include "engine/sim/services/SimFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/services/AtomicFile.h"

using namespace engine;

namespace {
// The members build on each other in this order: the home needs both folders, and the file service
// needs the home. Reordering them would use a folder before it exists.
struct FilesFixture : ::testing::Test {
    TempFolder dir;
    TempFolder resources;
    PhoneHome home = *PhoneHome::open(dir / "phone", false, resources.path());
    SimFiles files{home};
};
}  // namespace

TEST(ContainedName, RefusesNamesThatLeaveTheirFolder) {
    struct Case {
        const char* name;
        bool ok;
    };
    // The test goes by whole path parts. "..hidden" passes because it only begins with dots, while
    // "assets/../../x" goes one folder down and two up. "a//b", "./a" and "dir/" would stay
    // inside, yet they are refused for their empty or "." parts.
    for (const auto& c : std::vector<Case>{{"data.db", true},
                                           {"assets/json/list.json", true},
                                           {"..hidden", true},
                                           {"", false},
                                           {"/etc/passwd", false},
                                           {"../data.db", false},
                                           {"assets/../../x", false},
                                           {"a//b", false},
                                           {"./a", false},
                                           {"dir/", false}}) {
        EXPECT_EQ(isContainedName(c.name), c.ok) << c.name;
    }
}

TEST_F(FilesFixture, BaseDirectoriesFollowTheHomeLayout) {
    EXPECT_EQ(files.directoryPath(BaseDirectory::Resources), resources.path());
    // Compared with the home's own root, not with the path given to open: the root has its links
    // resolved and may be spelled differently.
    EXPECT_EQ(files.directoryPath(BaseDirectory::ApplicationSupport), home.root() + "/ApplicationSupport");
    EXPECT_EQ(files.directoryPath(BaseDirectory::Documents), home.root() + "/Documents");
    EXPECT_EQ(files.directoryPath(BaseDirectory::Temporary), home.root() + "/tmp");
}

TEST_F(FilesFixture, WriteReadExistsRemove) {
    // The length is given because the fourth byte is zero: built from the literal alone, the
    // string would end after three bytes and the test would not cover binary data.
    std::string card("\xff\xd8\xff\x00jpeg", 8);
    EXPECT_FALSE(files.exists("card.jpeg", BaseDirectory::Temporary));
    ASSERT_TRUE(files.write("card.jpeg", BaseDirectory::Temporary, card));
    EXPECT_TRUE(files.exists("card.jpeg", BaseDirectory::Temporary));
    EXPECT_EQ(files.read("card.jpeg", BaseDirectory::Temporary), card);
    EXPECT_FALSE(files.exists("card.jpeg", BaseDirectory::Documents));
    EXPECT_TRUE(files.remove("card.jpeg", BaseDirectory::Temporary));
    EXPECT_FALSE(files.exists("card.jpeg", BaseDirectory::Temporary));
    EXPECT_TRUE(files.remove("card.jpeg", BaseDirectory::Temporary)) << "already gone";

    // Neither nested nor nested/dir exists yet, so the write has to create both.
    ASSERT_TRUE(files.write("nested/dir/a.json", BaseDirectory::ApplicationSupport, "[]"));
    EXPECT_EQ(files.read("nested/dir/a.json", BaseDirectory::ApplicationSupport), "[]");
    EXPECT_FALSE(files.read("nested", BaseDirectory::ApplicationSupport)) << "a folder is not a file";
}

TEST_F(FilesFixture, ResourcesAreReadOnlyAndNamesStayInside) {
    // Put there directly on disk, since the service refuses to write into Resources.
    ASSERT_TRUE(writeFileAtomically(resources / "logo.png", "png"));
    EXPECT_EQ(files.read("logo.png", BaseDirectory::Resources), "png");
    EXPECT_FALSE(files.write("logo.png", BaseDirectory::Resources, "changed"));
    EXPECT_FALSE(files.remove("logo.png", BaseDirectory::Resources));
    EXPECT_EQ(files.read("logo.png", BaseDirectory::Resources), "png");

    EXPECT_FALSE(files.write("../escaped.txt", BaseDirectory::Documents, "x"));
    EXPECT_FALSE(std::filesystem::exists(home.root() + "/escaped.txt"));
    EXPECT_FALSE(
        files.read("../../" + std::filesystem::path(resources.path()).filename().string() + "/logo.png",
                   BaseDirectory::Temporary));
}
