/*
 * Runs wrapAtBytes over a table of texts and byte limits and compares whole strings, so a blank
 * left beside a break fails too.
 */
#include "screens/search/SearchWrap.h"

#include <gtest/gtest.h>

namespace brioluz {
namespace {

TEST(SearchWrap, BreaksBeforeAWordThatWouldPassTheLimit) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string wrapped;
    };
    // A line may reach the limit exactly ("aaa bbb" is 7); a longer word stays whole, and an
    // existing break restarts the count.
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
