/*
 * Exercises copyFile and the table functions on real files in the fixture's folders. One test
 * drives copyFile through its four results in turn, each step relying on the files left by the one
 * before; the others check that loadTable tells a missing table from a damaged one.
 */
#include "model/FileCopy.h"

#include <fstream>

#include "model/JsonFile.h"
#include "tests/support/PhoneFixture.h"

namespace brioluz {
namespace {

using engine::BaseDirectory;

class FileCopyTest : public testing::PhoneTest {};

TEST_F(FileCopyTest, ReportsEachOfItsFourResults) {
    std::filesystem::create_directories(resources() / "assets");
    std::ofstream(resources() / "assets/a.txt", std::ios::binary) << "nuevo\r\n";
    files().write("a.txt", BaseDirectory::ApplicationSupport, "viejo");

    EXPECT_EQ(copyFile(files(), "assets/none.txt", BaseDirectory::Resources, "b.txt",
                       BaseDirectory::ApplicationSupport, true),
              CopyResult::SourceMissing);
    EXPECT_FALSE(files().exists("b.txt", BaseDirectory::ApplicationSupport));

    // The last argument decides whether an existing target may be replaced; with false the old
    // text has to survive.
    EXPECT_EQ(copyFile(files(), "assets/a.txt", BaseDirectory::Resources, "a.txt",
                       BaseDirectory::ApplicationSupport, false),
              CopyResult::TargetExists);
    EXPECT_EQ(files().read("a.txt", BaseDirectory::ApplicationSupport), "viejo");

    EXPECT_EQ(copyFile(files(), "assets/a.txt", BaseDirectory::Resources, "a.txt",
                       BaseDirectory::ApplicationSupport, true),
              CopyResult::Copied);
    // The carriage return must come through as well, so the copy has to be byte for byte.
    EXPECT_EQ(files().read("a.txt", BaseDirectory::ApplicationSupport), "nuevo\r\n");

    // The source exists and replacing is allowed, which leaves the refused write as the only cause
    // of failure.
    files().failWrites = {"c.txt"};
    EXPECT_EQ(copyFile(files(), "assets/a.txt", BaseDirectory::Resources, "c.txt",
                       BaseDirectory::ApplicationSupport, true),
              CopyResult::Failed);
}

TEST_F(FileCopyTest, LoadingAMissingTableGivesNothingAndCreatesNothing) {
    const LoadedTable loaded = loadTable(files(), "none.json");
    EXPECT_FALSE(loaded.table.has_value());
    EXPECT_FALSE(loaded.undecodable);
    EXPECT_FALSE(files().exists("none.json", BaseDirectory::ApplicationSupport));
}

TEST_F(FileCopyTest, TablesRoundTripAndBadJsonIsToldApart) {
    ASSERT_TRUE(saveTable(files(), nlohmann::json{"uno\n\"dos\"|Ana", "tres|"}, "t.json"));
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(loadTable(files(), "t.json").table, (nlohmann::json{"uno\n\"dos\"|Ana", "tres|"}));

    files().write("bad.json", BaseDirectory::ApplicationSupport, "[\"a\", ");
    const LoadedTable bad = loadTable(files(), "bad.json");
    EXPECT_FALSE(bad.table.has_value());
    // This flag is what differs from the missing table above; in both cases table is empty.
    EXPECT_TRUE(bad.undecodable);
}

}  // namespace
}  // namespace brioluz
