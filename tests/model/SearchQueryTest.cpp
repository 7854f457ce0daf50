#include "model/SearchQuery.h"

#include <gtest/gtest.h>

#include "screens/search/SearchWrap.h"

namespace brioluz {
namespace {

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
