/*
 * Writes the same two quotes to two databases, compares the files byte for byte, then opens one
 * through SQLite to check its columns and rows. Ids follow the order of the rows from 1, and each
 * category has a column of its own that holds 2 for a tagged quote and 1 for any other.
 */
#include "DatabaseWriter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

using namespace quotes;

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST(WriteQuoteDatabase, WritesTheColumnsInOrderAndTheSameBytesEachTime) {
    const auto folder = std::filesystem::temp_directory_path() / "brioluz-quotes-writer";
    // Files left by an interrupted run must not take part in the comparison.
    std::filesystem::remove_all(folder);
    Tags first, second;
    first.set(0);           // accion
    // Tag numbers do not follow the column order: tag 2 is column 6, and tag 30 is column 21.
    second.set(2).set(30);  // aliento, sabiduría
    const std::vector<StoredQuote> rows = {{"brioluz/accion", "Empieza hoy.//(Alguien)", "Alguien", first},
                                           {"fortunes-es/x", "Sabe esperar.", "-", second}};
    std::string error;
    // The folders "a" and "b" do not exist yet, so the writer has to create them.
    ASSERT_TRUE(writeQuoteDatabase(folder / "a" / "phrases.db", rows, error)) << error;
    ASSERT_TRUE(writeQuoteDatabase(folder / "b" / "phrases.db", rows, error)) << error;
    EXPECT_EQ(bytesOf(folder / "a" / "phrases.db"), bytesOf(folder / "b" / "phrases.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "a" / "phrases.db.tmp"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "a" / "phrases.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM tabla", -1, &s, nullptr), SQLITE_OK);
    // Five leading columns and 36 categories.
    ASSERT_EQ(sqlite3_column_count(s), 41);
    EXPECT_STREQ(sqlite3_column_name(s, 0), "id");
    EXPECT_STREQ(sqlite3_column_name(s, 2), "phrase");
    EXPECT_STREQ(sqlite3_column_name(s, 3), "author");
    EXPECT_STREQ(sqlite3_column_name(s, 4), "favourites");
    EXPECT_STREQ(sqlite3_column_name(s, 5), "accion");
    EXPECT_STREQ(sqlite3_column_name(s, 21), "sabiduría");
    EXPECT_STREQ(sqlite3_column_name(s, 40), "automejora");
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    // A new quote is not a favourite, stored as 1 and not 0.
    EXPECT_EQ(sqlite3_column_int(s, 4), 1);
    EXPECT_EQ(sqlite3_column_int(s, 5), 2);  // accion
    EXPECT_EQ(sqlite3_column_int(s, 6), 1);  // aliento
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 2);
    EXPECT_EQ(sqlite3_column_int(s, 6), 2);   // aliento
    EXPECT_EQ(sqlite3_column_int(s, 21), 2);  // sabiduría
    // SQLite refuses to close a connection that still has an open statement, so the statement goes
    // first.
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}
