/*
 * Checks how a stored quote and its author column become display text and an author name, with
 * surrounding spaces and backquotes removed.
 */
#include "content/QuoteText.h"

#include <gtest/gtest.h>

namespace brioluz {
namespace {

TEST(PrepareQuote, DecodesLineBreaksAndTheAuthorPiece) {
    struct Case {
        std::string stored, authorColumn, text, author;
    };
    // A final piece wholly in parentheses names the author and beats the column, so "C" wins over
    // "Otro". With text after the parenthesis, or with no piece before it, it stays text. A column
    // of "-" or "" means no author.
    for (const auto& c : std::vector<Case>{
             {"A//B//(C)", "Otro", "A\nB", "C"},
             {"A//B//(C)x", "-", "A\nB\n(C)x", ""},
             {"(C)", "Ana", "(C)", "Ana"},
             {"  Uno//dos  ", "-", "Uno\ndos", ""},
             {"Sin `comillas` raras", " Séneca ", "Sin comillas raras", "Séneca"},
             {"Texto// ( Lao Tse ) ", "-", "Texto", "Lao Tse"},
             {"Solo texto", "", "Solo texto", ""},
         }) {
        const PreparedQuote q = prepareQuote(c.stored, c.authorColumn);
        EXPECT_EQ(q.text, c.text) << c.stored;
        EXPECT_EQ(q.author, c.author) << c.stored;
    }
}

}  // namespace
}  // namespace brioluz
