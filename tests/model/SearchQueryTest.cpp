#include "model/SearchQuery.h"

#include <gtest/gtest.h>

#include "engine/services/Database.h"
#include "screens/search/SearchWrap.h"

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
        const MatchCondition c = matchCondition(parseSearch(field));
        std::vector<long long> ids;
        engine::Statement s = db_.prepare(pageStatement(c));
        EXPECT_TRUE(s.isValid()) << pageStatement(c);
        int i = 0;
        for (const std::string& v : c.values)
            s.bind(++i, std::string_view(v));
        s.bind(++i, 0);
        EXPECT_TRUE(s.run([&ids](const engine::SqlRow& r) { ids.push_back(*r.integer("id")); }));
        return ids;
    }

    int count(const std::string& field) {
        const MatchCondition c = matchCondition(parseSearch(field));
        engine::Statement s = db_.prepare(countStatement(c));
        int i = 0;
        for (const std::string& v : c.values)
            s.bind(++i, std::string_view(v));
        int n = -1;
        EXPECT_TRUE(s.run([&n](const engine::SqlRow& r) { n = static_cast<int>(*r.integer("n")); }));
        return n;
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

TEST(SearchQuery, ReadsTheFieldText) {
    using T = SearchTerm;
    struct Case {
        std::string field;
        std::vector<SearchTerm> terms;
    };
    for (const Case& c : std::vector<Case>{
             {"", {}},
             {" \t ", {}},
             {"amor propio", {T{"amor propio", false}}},
             {"\"amor\"", {T{"amor", true}}},
             {"\"", {T{"\"", false}}},
             {"a|\"b\"|c", {T{"a", false}, T{"b", true}}},
             {"|", {T{"", false}, T{"", false}}},
             {" a | b ", {T{"a ", false}, T{" b", false}}},
         }) {
        EXPECT_EQ(parseSearch(c.field), c.terms) << c.field;
    }
}

TEST(SearchQuery, PagesOfTwenty) {
    struct Case {
        int count, pages;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}})
        EXPECT_EQ(pageCount(c.count), c.pages) << c.count;
    EXPECT_EQ(pageOffset(1), 0);
    EXPECT_EQ(pageOffset(2), 20);
    EXPECT_EQ(pageOffset(5), 80);
}

TEST(SearchWrap, BreaksBeforeAWordThatWouldPassTheLimit) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string wrapped;
    };
    for (const Case& c : std::vector<Case>{
             {"aaa bbb ccc", 7, "aaa bbb\nccc"},
             {"aaa bbb ccc", 6, "aaa\nbbb\nccc"},
             {"aaaaaaaaaa bb", 4, "aaaaaaaaaa\nbb"},
             {"aa   bb", 4, "aa\nbb"},
             {"él éé", 5, "él\néé"},  // bytes: "él éé" is 8
             {"ab\ncd ef", 5, "ab\ncd ef"},
             {"", 5, ""},
         }) {
        EXPECT_EQ(wrapAtBytes(c.text, c.limit), c.wrapped) << c.text;
    }
}

}  // namespace
}  // namespace brioluz
