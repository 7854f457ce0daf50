/*
 * Runs the SQLite wrapper against real database files in a temporary folder. Queries hand their
 * rows to a callback, which copies values into locals that the test then checks. Failures come
 * back as an SqlStatus with SQLite's message, or as a Statement that is not valid. The Quotes
 * tests share a three-row table built anew for each of them, while the last test starts with a
 * closed Database.
 */
#include "engine/services/Database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "TempFolder.h"

using namespace engine;

namespace {
struct Quotes : ::testing::Test {
    TempFolder dir;
    Database db;
    // The setup is here and not in a constructor because ASSERT_TRUE needs a function returning
    // void; if it fails, the test body is skipped.
    void SetUp() override {
        ASSERT_TRUE(db.open(dir / "items.db"));
        // A single exec runs all four statements. The doubled quote in row 2 is SQL escaping, so
        // the stored text is "It's 50% done".
        ASSERT_TRUE(db.exec(R"(
            create table items (id integer primary key, extra text, body text, author text,
                                marked integer, "año" integer);
            insert into items values (1, null, 'Uno, dos', 'Séneca', 1, 2);
            insert into items values (2, null, 'It''s 50% done', '-', 2, 1);
            insert into items values (3, null, 'Tres', '', 1, 2);)"));
    }
};
}  // namespace

TEST_F(Quotes, RowsReadByColumnName) {
    std::vector<std::string> bodies;
    std::vector<long long> ids;
    ASSERT_TRUE(
        db.exec(R"(select id, body, extra, "año" from items where "año" = 2)", [&](const SqlRow& row) {
            ids.push_back(*row.integer("id"));
            bodies.push_back(row.text("body").value_or("?"));
            // A NULL column and an unknown column both give an empty text, so isNull is what
            // identifies the NULL.
            EXPECT_TRUE(row.isNull("extra"));
            EXPECT_FALSE(row.text("extra"));
            EXPECT_FALSE(row.text("no such column"));
            EXPECT_EQ(row.integer("año"), 2);
        }));
    EXPECT_EQ(ids, (std::vector<long long>{1, 3}));
    EXPECT_EQ(bodies, (std::vector<std::string>{"Uno, dos", "Tres"}));
}

TEST_F(Quotes, BoundParametersAreValuesNotSql) {
    // Taken as a plain value, the second argument below matches no author, and the one hit is row
    // 2 by its body. Spliced into the SQL text, its quotes would make the condition true for all 3
    // rows.
    Statement search = db.prepare("select count(*) as n from items where body like ?1 or author = ?2");
    ASSERT_TRUE(search.isValid()) << search.status().message;
    long long n = -1;
    auto count = [&](const SqlRow& row) { n = *row.integer("n"); };
    ASSERT_TRUE(search.run(count, "%50%", "x' or '1'='1"));
    EXPECT_EQ(n, 1) << "LIKE with % in the pattern text";
    // Row 2 matches by body and row 1 by author, which makes 2.
    ASSERT_TRUE(search.run(count, "It's%", "Séneca"));
    EXPECT_EQ(n, 2) << "the statement runs again with new values";

    // The empty braces stand for the row callback, which comes before the bound values. Row 3 goes
    // from 1 to 2, so the count below finds rows 2 and 3.
    ASSERT_TRUE(db.run("update items set marked = ? where id = ?", {}, 2, std::int64_t{3}));
    EXPECT_EQ(db.changes(), 1);
    // A double is bound against an integer column; SQLite compares the two by numeric value, so
    // 2.0 equals 2.
    ASSERT_TRUE(db.run("select count(*) as n from items where marked = ?", count, 2.0));
    EXPECT_EQ(n, 2);

    Statement named = db.prepare("select body from items where id = :id");
    // Parameter indexes start at 1, unlike the column index passed to textAt.
    int index = named.parameterIndex(":id");
    ASSERT_EQ(index, 1);
    ASSERT_TRUE(named.bind(index, 1));
    std::string body;
    ASSERT_TRUE(named.run([&](const SqlRow& row) { body = *row.textAt(0); }));
    EXPECT_EQ(body, "Uno, dos");
    ASSERT_TRUE(named.bindNull(index));
    // Cleared so that text from the earlier run cannot pass for a result of this one.
    body.clear();
    ASSERT_TRUE(named.run([&](const SqlRow&) { body = "row"; }));
    EXPECT_EQ(body, "") << "id = NULL matches nothing";
}

TEST_F(Quotes, FailuresReturnSqliteMessages) {
    struct Case {
        const char* sql;
        const char* message;
    };
    // The messages are matched as parts, since SQLite adds details around them, such as the token
    // near a syntax error.
    for (const auto& c : std::vector<Case>{{"select * from nothere", "no such table: nothere"},
                                           {"selec 1", "syntax error"},
                                           {"insert into items (id) values (1)", "UNIQUE constraint failed"},
                                           {"select nocolumn from items", "no such column: nocolumn"}}) {
        SqlStatus s = db.exec(c.sql);
        EXPECT_FALSE(s) << c.sql;
        EXPECT_NE(s.message.find(c.message), std::string::npos) << c.sql << ": " << s.message;
    }
    Statement bad = db.prepare("select from where");
    EXPECT_FALSE(bad.isValid());
    EXPECT_NE(bad.status().message.find("syntax error"), std::string::npos);
    EXPECT_FALSE(bad.run());
    // Binding past the last parameter is reported as a failure; "select 1" has no parameters at
    // all.
    EXPECT_FALSE(db.prepare("select 1").bind(3, 1)) << "no third parameter";

    // A statement that fails halfway stops the rest of the text.
    EXPECT_FALSE(
        db.exec("update items set author = 'x' where id = 1; select * from nothere; delete from items"));
    // All 3 rows are still there, so the delete after the failing select was not reached.
    long long rows = 0;
    ASSERT_TRUE(db.exec("select count(*) as n from items", [&](const SqlRow& r) { rows = *r.integer("n"); }));
    EXPECT_EQ(rows, 3);
}

TEST(Database, OpenCloseAndClosedUse) {
    TempFolder dir;
    Database db;
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.exec("select 1"));
    EXPECT_FALSE(db.prepare("select 1").isValid());

    SqlStatus missing = db.open(dir / "no/such/folder/x.db");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.message.empty());
    EXPECT_FALSE(db.isOpen());

    // The order matters: this must run while new.db is absent, as the default mode in the next
    // open creates it.
    EXPECT_FALSE(db.open(dir / "new.db", Database::OpenMode::ExistingOnly));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.db")) << "opening an existing file only creates nothing";
    ASSERT_TRUE(db.open(dir / "new.db")) << "a missing file becomes an empty database";
    EXPECT_TRUE(db.isOpen());
    db.close();
    ASSERT_TRUE(db.open(dir / "new.db", Database::OpenMode::ExistingOnly));
    // Prepared while the database is open and run after close, so closing must not destroy what
    // the statement still depends on.
    Statement kept = db.prepare("select 42 as answer");
    db.close();
    EXPECT_FALSE(db.isOpen());
    long long answer = 0;
    ASSERT_TRUE(kept.run([&](const SqlRow& r) { answer = *r.integer("answer"); }))
        << "a statement outlives the closed handle";
    EXPECT_EQ(answer, 42);
}
