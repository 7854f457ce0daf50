/*
 * Checks that a file replaced through a temporary neighbour holds either its old or its new
 * content. The tests write with writeFileAtomically, or with an AtomicFile left uncommitted, then
 * read the target back and count the folder's entries. That count is what reveals a leftover
 * temporary file, so each test works in a TempFolder of its own.
 */
#include "engine/services/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"

using namespace engine;

namespace {
int filesIn(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}
}  // namespace

TEST(AtomicFile, ReplacesByteForByte) {
    TempFolder dir;
    // The explicit length keeps the bytes after the NUL; built from the bare literal, the string
    // would be just "a".
    std::string bytes("a\0b\r\nc\xff", 7);
    ASSERT_TRUE(writeFileAtomically(dir / "f.bin", "old"));
    ASSERT_TRUE(writeFileAtomically(dir / "f.bin", bytes));
    EXPECT_EQ(readWholeFile(dir / "f.bin"), bytes);
    EXPECT_EQ(filesIn(dir.path()), 1) << "no temporary file is left behind";
}

TEST(AtomicFile, UncommittedWriteLeavesOldContent) {
    TempFolder dir;
    ASSERT_TRUE(writeFileAtomically(dir / "settings.json", "old"));
    {
        // This is never committed, so leaving the block has to drop the temporary file and keep
        // the target.
        auto file = AtomicFile::begin(dir / "settings.json");
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write("new, half"));
        EXPECT_EQ(readWholeFile(dir / "settings.json"), "old");
    }
    EXPECT_EQ(readWholeFile(dir / "settings.json"), "old");
    EXPECT_EQ(filesIn(dir.path()), 1);
}

// A process that dies between the write and the rename leaves its temporary file, never a torn
// target; the next write still succeeds.
TEST(AtomicFile, CrashBeforeRenameKeepsOldContent) {
    TempFolder dir;
    ASSERT_TRUE(writeFileAtomically(dir / "myQuotes.json", "[\"old\"]"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A failed assertion in the child would not reach the parent's results, hence the plain
        // if. Should begin fail, the parent counts 1 entry instead of 2.
        auto file = AtomicFile::begin(dir / "myQuotes.json");
        if (file) file->write("[\"new\", \"and more\"]");
        _exit(0);  // no destructor, no commit: as a crash
    }
    int status = 0;
    // The parent must not look before the child is done, or the temporary file might not exist
    // yet.
    waitpid(child, &status, 0);
    EXPECT_EQ(readWholeFile(dir / "myQuotes.json"), "[\"old\"]");
    EXPECT_EQ(filesIn(dir.path()), 2) << "the dead writer's temporary file";
    ASSERT_TRUE(writeFileAtomically(dir / "myQuotes.json", "[\"next\"]"));
    EXPECT_EQ(readWholeFile(dir / "myQuotes.json"), "[\"next\"]");
}

TEST(AtomicFile, MissingFolderFails) {
    TempFolder dir;
    EXPECT_FALSE(writeFileAtomically(dir / "no/such/folder/f", "x"));
    EXPECT_FALSE(readWholeFile(dir / "absent"));
}
