/*
 * Checks a key-value store that keeps a category as one JSON file in a folder, by running it
 * against real files on disk. The fixture gives a test its own folder with one store over it. Some
 * tests go through that store alone, one opens a second store over the same folder to see what
 * reached the disk, and others put bytes into app.json behind the store's back. Reads give
 * optionals, so a stored zero and a key that was not found stay apart.
 */
#include "engine/services/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/services/AtomicFile.h"

using namespace engine;

namespace {
// The folder is declared before the store because the store is built from its path; destruction
// runs the other way round, so the store goes before its folder is removed.
struct Preferences : ::testing::Test {
    TempFolder dir;
    FilePreferenceStore store{dir.path()};
};
}  // namespace

TEST_F(Preferences, TypesRoundTripAndAbsentStaysAbsent) {
    // The values are picked to catch lossy storage: 1768467600 is 16 × 110529225 and needs 27
    // significant bits, so a 32-bit float would round it, and the number 0.0 sits beside the text
    // "0", which must keep its own type.
    ASSERT_TRUE(store.write("app", {{"level", 2.0},
                                    {"savedAt", 1768467600.0},
                                    {"ratio", 0.25},
                                    {"zero", 0.0},
                                    {"answer", std::string("0")},
                                    {"empty", std::string()},
                                    {"notifCateg", std::string("0,3,17")},
                                    {"accent", std::string("Acción ~ ¡sí!")}}));
    // A second store has read nothing yet, so the values below have to come from the file the
    // first one wrote.
    FilePreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.readNumber("app", "level"), 2.0);
    EXPECT_EQ(reopened.readNumber("app", "savedAt"), 1768467600.0);
    EXPECT_EQ(reopened.readNumber("app", "ratio"), 0.25);
    EXPECT_EQ(reopened.readNumber("app", "zero"), 0.0);
    EXPECT_EQ(reopened.readText("app", "answer"), "0");
    EXPECT_EQ(reopened.readText("app", "empty"), "");
    EXPECT_EQ(reopened.readText("app", "accent"), "Acción ~ ¡sí!");

    EXPECT_FALSE(reopened.read("app", "notifSchedule")) << "never written";
    EXPECT_FALSE(reopened.readText("app", "level")) << "a number is not read as text";
    EXPECT_FALSE(reopened.readNumber("app", "answer")) << "a text is not read as a number";
    EXPECT_FALSE(reopened.read("other", "level")) << "categories are separate";
}

TEST_F(Preferences, LaterWritesKeepTheOtherKeys) {
    ASSERT_TRUE(store.write("app", {{"level", 2.0}, {"answer", std::string("0")}}));
    // Only level is named here, so answer must come through from the earlier call: a write merges
    // into the category and does not replace it.
    ASSERT_TRUE(store.write("app", {{"level", 5.0}}));
    EXPECT_EQ(store.readNumber("app", "level"), 5.0);
    EXPECT_EQ(store.readText("app", "answer"), "0");
    ASSERT_TRUE(store.write("app", {{"answer", 3.0}}));
    EXPECT_EQ(store.readNumber("app", "answer"), 3.0) << "a key may change its type";
}

TEST_F(Preferences, AFailingCallWritesNothing) {
    ASSERT_TRUE(store.write("app", {{"flag", 0.0}}));
    // JSON has no way to write NaN, so the call fails as a whole. The good value beside it is
    // dropped too: flag stays 0.0, not 1.0, and a caller never meets a half-applied write.
    EXPECT_FALSE(store.write("app", {{"flag", 1.0}, {"bad", std::nan("")}}));
    EXPECT_EQ(store.readNumber("app", "flag"), 0.0);
    EXPECT_FALSE(store.read("app", "bad"));
}

TEST_F(Preferences, CategoryNamesCannotReachOtherFiles) {
    for (const char* category : {"", "../app", "a/b", ".hidden", "app.json"}) {
        EXPECT_FALSE(store.write(category, {{"k", 1.0}})) << category;
        EXPECT_FALSE(store.read(category, "k")) << category;
    }
}

// Whatever cannot be a store is kept aside before anything is written over it, and the category starts empty.
TEST_F(Preferences, AnUnreadableFileIsKeptAsideAndReadsAsEmpty) {
    // This text is well-formed JSON with a level of 3, but the padding alone is kMaxBytes long, so
    // the file is over the limit and must be treated as unreadable because of its size.
    const std::string huge =
        "{\"level\":3,\"pad\":\"" + std::string(FilePreferenceStore::kMaxBytes, 'x') + "\"}";
    for (const std::string& bytes :
         {std::string("{not json"), std::string(), std::string("[1,2]"), std::string("\"app\""), huge}) {
        // A new folder for each case keeps the count of files set aside below at one.
        TempFolder folder;
        FilePreferenceStore fresh(folder.path());
        ASSERT_TRUE(writeFileAtomically(folder / "app.json", bytes));
        EXPECT_FALSE(fresh.read("app", "level")) << bytes.substr(0, 20);
        EXPECT_TRUE(fresh.foundDamaged("app"));
        // Writing after the damaged read must start from an empty category, so level is the 2.0
        // given here and nothing of the old bytes comes back.
        ASSERT_TRUE(fresh.write("app", {{"level", 2.0}}));
        EXPECT_EQ(fresh.readNumber("app", "level"), 2.0);
        EXPECT_TRUE(fresh.foundDamaged("app")) << "known for the whole run";
        std::vector<std::string> aside;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path().filename().string().starts_with("app-unreadable-")) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readWholeFile(aside[0]), bytes);
        // The mark belongs to the store object, not to the folder: a new store finds a good
        // app.json and reports no damage, although the old file still lies beside it.
        EXPECT_FALSE(FilePreferenceStore(folder.path()).foundDamaged("app")) << "the new file reads";
    }
}

// The file is read and parsed once, not once a key; it is read again only when it changed on disk.
TEST_F(Preferences, ReadsTheFileOnceUntilItChanges) {
    ASSERT_TRUE(writeFileAtomically(dir / "app.json", R"({"level":3})"));
    EXPECT_EQ(store.readNumber("app", "level"), 3.0);
    // Changed in place with its size and times kept: a store that reads per key would see the 4.
    struct stat before {};
    ASSERT_EQ(::stat((dir / "app.json").c_str(), &before), 0);
    {
        int fd = ::open((dir / "app.json").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "4", 1, 17), 1);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
    }
    EXPECT_EQ(store.readNumber("app", "level"), 3.0);
    EXPECT_FALSE(store.read("app", "answer"));
    // Replaced by someone else: read again.
    ASSERT_TRUE(writeFileAtomically(dir / "app.json", R"({"level":5})"));
    EXPECT_EQ(store.readNumber("app", "level"), 5.0);
}
