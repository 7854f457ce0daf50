/*
 * Checks how search text is split at "|" into terms, each flagged when quoted, and how result
 * counts and page numbers map to pages of twenty.
 */
#include "model/SearchQuery.h"

#include <gtest/gtest.h>

namespace brioluz {
namespace {

TEST(SearchQuery, ReadsTheFieldText) {
    using T = SearchTerm;
    struct Case {
        std::string field;
        std::vector<SearchTerm> terms;
    };
    // Blanks are trimmed at the ends of the whole field only, so " a | b " keeps those beside the
    // bar.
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
    // Pages count from 1: page 5 starts at (5 - 1) * 20 = 80.
    EXPECT_EQ(pageOffset(1), 0);
    EXPECT_EQ(pageOffset(2), 20);
    EXPECT_EQ(pageOffset(5), 80);
}

}  // namespace
}  // namespace brioluz
