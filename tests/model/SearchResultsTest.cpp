#include "model/SearchResults.h"

#include <gtest/gtest.h>

#include "engine/services/Database.h"

namespace brioluz {
namespace {

// A few phrases on a real SQLite table, so the cases check LIKE as the phone runs it.
class SearchOnTable : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db_.open(":memory:"));
        ASSERT_TRUE(db_.exec("CREATE TABLE tabla (id INTEGER, phrase TEXT, author TEXT)"));
        int id = 0;
        for (const char* p : {
                 "Amor es todo",         // 1: at the start, other case
                 "Los amores pasan",     // 2: a longer word
                 "Vive con amor y paz",  // 3: a whole word between spaces
                 "Con amor, todo",       // 4: before a comma and a space
                 "Es amor. Nada más",    // 5: before a full stop and a space
                 "Todo es amor",         // 6: at the very end
                 "Qué amor!",            // 7: before an exclamation mark
                 "El éxito llega",       // 8: accented, lower case
                 "Un fracaso enseña",    // 9
                 "Sin  éxito no",        // 10: two spaces before the word
                 "éxito al empezar",     // 11: at the very start
                 "Dijo “amor” y calló",  // 12: typographic quotes
                 "desamor",              // 13: not the start of a word
                 "100% seguro",          // 14
             }) {
            ASSERT_TRUE(db_.run("INSERT INTO tabla VALUES (?, ?, '-')", {}, ++id, p));
        }
    }

    std::vector<long long> find(const std::string& field) {
        SearchResults results;
        EXPECT_TRUE(results.countMatches(db_, field)) << field;
        std::vector<long long> ids;
        for (const FoundQuote& q : results.readPage(db_, 1))
            ids.push_back(q.id);
        EXPECT_EQ(static_cast<int>(ids.size()), results.count()) << field;
        return ids;
    }

    int count(const std::string& field) {
        SearchResults results;
        EXPECT_TRUE(results.countMatches(db_, field)) << field;
        return results.count();
    }

    engine::Database db_;
};

TEST_F(SearchOnTable, FindsTheQuotesOfEachKindOfTerm) {
    using Ids = std::vector<long long>;
    struct Case {
        std::string field;
        Ids ids;
    };
    for (const Case& c : std::vector<Case>{
             {"amor", {1, 2, 3, 4, 5, 6, 7}},
             {"  amor  ", {1, 2, 3, 4, 5, 6, 7}},
             {"Éxito", {}},
             {"éxito", {8, 10, 11}},
             {"\"amor\"", {1, 3, 4, 5}},
             {"“amor”", {12}},
             {"fracaso|éxito", {8, 9, 10, 11}},
             {"fracaso | éxito", {9, 10}},
             {"\"amor\"|fracaso", {1, 3, 4, 5, 9}},
             {"con amor", {3, 4}},
             {"100%", {14}},
             {"a_or", {1, 2, 3, 4, 5, 6, 7}},
         }) {
        EXPECT_EQ(find(c.field), c.ids) << c.field;
    }
    EXPECT_EQ(count("|"), 14);
    EXPECT_EQ(count("amor"), 7);
}

TEST_F(SearchOnTable, UserTextIsOnlyEverABoundValue) {
    const std::string hostile = "x' OR 1=1; DROP TABLE tabla; --";
    const MatchCondition c = matchCondition(parseSearch(hostile));
    EXPECT_EQ(c.sql.find("DROP"), std::string::npos);
    EXPECT_EQ(count(hostile), 0);
    EXPECT_EQ(count("|"), 14);
}

TEST_F(SearchOnTable, PagesOfTheCountedQuery) {
    // 21 matches in all: "amor" already finds 7 of the phrases above.
    for (int id = 15; id <= 28; ++id)
        ASSERT_TRUE(db_.run("INSERT INTO tabla VALUES (?, 'amor propio', 'Ana')", {}, id));
    SearchResults results;
    ASSERT_TRUE(results.countMatches(db_, "amor"));
    EXPECT_EQ(results.count(), 21);
    EXPECT_EQ(results.pages(), 2);
    const std::vector<FoundQuote> first = results.readPage(db_, 1);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front(), (FoundQuote{1, "Amor es todo", "-"}));
    EXPECT_EQ(results.readPage(db_, 2), (std::vector<FoundQuote>{{28, "amor propio", "Ana"}}));
    EXPECT_TRUE(results.readPage(db_, 3).empty());
    // The first page came with the count; read from the table again it is the same.
    EXPECT_EQ(results.readPage(db_, 1), first);
}

// The count is kept for the query it was taken for: the same text, stripped or not, reuses it; another
// text, a failed count or a cleared search counts again.
TEST_F(SearchOnTable, KnowsWhichQueryItCounted) {
    SearchResults results;
    EXPECT_FALSE(results.countedFor("amor"));
    ASSERT_TRUE(results.countMatches(db_, "amor"));
    EXPECT_TRUE(results.countedFor("amor"));
    EXPECT_TRUE(results.countedFor("  amor "));
    EXPECT_FALSE(results.countedFor("amores"));
    EXPECT_FALSE(results.countedFor("\"amor\""));

    ASSERT_TRUE(db_.exec("ALTER TABLE tabla RENAME TO gone"));
    EXPECT_FALSE(results.countMatches(db_, "amor"));
    EXPECT_EQ(results.count(), 0);
    EXPECT_FALSE(results.countedFor("amor"));
    EXPECT_TRUE(results.readPage(db_, 1).empty());

    ASSERT_TRUE(db_.exec("ALTER TABLE gone RENAME TO tabla"));
    ASSERT_TRUE(results.countMatches(db_, "amor"));
    results.clear();
    EXPECT_EQ(results.count(), 0);
    EXPECT_FALSE(results.countedFor("amor"));
}

}  // namespace
}  // namespace brioluz
