// The statements the app runs on the shipped database, on a copy of it as the app installs it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "content/Catalogue.h"

namespace {

// Every test works on a private copy, so the updates one test makes reach neither the shipped file
// nor another test. The handle is open only between SetUp and TearDown, and both helpers need it.
class InstalledCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs each test in its own process, side by side: one folder a test.
        folder_ = std::filesystem::temp_directory_path() /
                  ("brioluz-quotes-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before its TearDown leaves its folder behind, and copy_file without an
        // overwrite option fails when the target exists. Clearing first lets such a run be
        // repeated.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(QUOTES_DB, folder_ / "phrases.db");
        ASSERT_EQ(sqlite3_open((folder_ / "phrases.db").c_str(), &db_), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close(db_);
        std::filesystem::remove_all(folder_);
    }
    // The first column of the first row, or -1 when the statement fails or yields nothing.
    long long number(const std::string& sql, const std::string& bound = "") {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return -1;
        // SQLite numbers parameters from 1 and takes its own copy of the text here. With an empty
        // bound the parameter stays NULL.
        if (!bound.empty()) sqlite3_bind_text(s, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
        // A count yields a row even when nothing matches, so 0 means "none" and -1 means the
        // statement itself failed.
        const long long value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return value;
    }
    bool run(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
};

TEST_F(InstalledCopy, CountsEverySourceTheViewerOpens) {
    EXPECT_EQ(number("select count(*) from tabla"), catalogue::cantQuotes);
    EXPECT_EQ(number("select count(*) from tabla where favourites=2"), 0);
    for (int c = 0; c < catalogue::categoryCount; ++c) {
        const std::string key(catalogue::categoriesDB[c]);
        // A column name cannot be a bound parameter, so the key is joined into the text in double
        // quotes. The count table has one slot ahead of the categories: category 0 is checked
        // against slot 1.
        EXPECT_EQ(number("select count(*) from tabla where \"" + key + "\"=2"),
                  catalogue::countQuoteTable[c + 1])
            << key;
    }
}

TEST_F(InstalledCopy, ReadsByOffsetInStoredOrder) {
    // The statement has no "order by", so this pins the order the rows come back in: the first one
    // must have the smallest id.
    const auto amor = number("select id from tabla where \"amor\"=2 limit 1 offset 0");
    EXPECT_EQ(amor, number("select min(id) from tabla where \"amor\"=2"));
    // Skipping 4999 rows must land on id 5000, as ids that run from 1 without a gap give.
    EXPECT_EQ(number("select id from tabla limit 1 offset 4999"), 5000);
    // An offset past the last match is no error: the statement yields no row, which number turns
    // into -1.
    EXPECT_EQ(number("select id from tabla where \"amor\"=2 limit 1 offset 160"), -1);
}

TEST_F(InstalledCopy, MarksFavouritesAndDrawsReminders) {
    // An update that matches no row still succeeds, so the count of 3 below is what proves that
    // these ids exist.
    for (int id : {10, 200, 6000})
        EXPECT_TRUE(run("update tabla set favourites=2 where id=" + std::to_string(id)));
    EXPECT_EQ(number("select count(*) from tabla where favourites=2"), 3);
    EXPECT_TRUE(run("update tabla set favourites=1 where id=200"));
    EXPECT_EQ(number("select count(*) from tabla where favourites=2"), 2);
    const auto drawn =
        number("select id from tabla where favourites=2 or \"vida\"=2 order by random() limit 1");
    // The draw is random, so only its range can be checked. A failed statement gives -1 and misses
    // the lower bound.
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, catalogue::cantQuotes);
}

TEST_F(InstalledCopy, SearchesWithBoundPatterns) {
    EXPECT_GT(number("select count(*) from tabla where phrase like ?", "%vida%"), 0);
    // The bound quote mark is searched for as text and does not end the statement. The result is 0
    // and not -1, so the statement did run, and the count after it shows the table is still there.
    EXPECT_EQ(number("select count(*) from tabla where phrase like ?", "%'; drop table tabla; --%"), 0);
    EXPECT_EQ(number("select count(*) from tabla"), catalogue::cantQuotes);
}

}  // namespace
