/*
 * Feeds small review tables to the parser as plain text and checks what comes out. The first test
 * takes a well-formed table through parsing and then looks rows up by their text; the second gives
 * the parser one bad table at a time and expects a failure with a message. Nothing is shared
 * between the tests, and each lookup depends on a parse that succeeded.
 */
#include "FamousReview.h"

#include <gtest/gtest.h>

using namespace quotes;

TEST(FamousReview, ReadsEachVerdictWithItsAuthorAndCategories) {
    std::string error;
    const auto review = FamousReview::parse(
        "# verdict | author | categories | text\n"
        "keep | Séneca | sabiduría vida | No es pobre el que tiene poco, sino el que mucho desea.\n"
        "corrected | Evelyn Beatrice Hall | verdad | Estoy en desacuerdo con lo que dices.\n"
        "anonymous | - | aliento | Nunca es tarde para empezar.\n"
        "none | - | amistad | Quien tiene un amigo tiene un tesoro.\n"
        "dropped | - | - | Estoy en desacuerdo con lo que decís.\n"
        "keep | Thomas Hobbes | - | De la igualdad de habilidades surge la igualdad de esperanzas.\n",
        error);
    ASSERT_TRUE(review) << error;
    // The table has seven lines, but its heading starts with # and is no row.
    EXPECT_EQ(review->rows().size(), 6u);
    // The lookup text has neither the capital nor the comma of the row, and must still find it.
    const auto* seneca = review->find("no es pobre el que tiene poco sino el que mucho desea");
    ASSERT_NE(seneca, nullptr);
    EXPECT_EQ(seneca->verdict, Verdict::keep);
    EXPECT_EQ(seneca->author, "Séneca");
    EXPECT_EQ(seneca->categories, (std::vector<int>{30, 35}));
    EXPECT_EQ(seneca->line, 2);
    EXPECT_EQ(review->find("Estoy en desacuerdo con lo que dices.")->author, "Evelyn Beatrice Hall");
    EXPECT_EQ(review->find("Estoy en desacuerdo con lo que decís.")->verdict, Verdict::dropped);
    EXPECT_TRUE(review->find("Estoy en desacuerdo con lo que decís.")->categories.empty());
    // A reviewed line no category fits keeps its verdict and is left out.
    EXPECT_TRUE(
        review->find("De la igualdad de habilidades surge la igualdad de esperanzas")->categories.empty());
    EXPECT_EQ(review->find("Un texto que nadie leyó."), nullptr);
}

TEST(FamousReview, RefusesRowsThatContradictThemselves) {
    // Each string breaks one rule, except that the last needs two rows: their texts differ only in
    // case and the final stop, so they are the same line reviewed twice.
    for (const char* row : {
             "keep | - | vida | Un autor que falta.",
             "anonymous | Séneca | vida | Un anónimo con nombre.",
             "dropped | - | vida | Dejado fuera con categoría.",
             "keep | Séneca | alegría | Una categoría que no existe.",
             "maybe | Séneca | vida | Un veredicto que no existe.",
             "keep | Séneca | vida",
             "keep | Séneca | vida | Dos veces.\nanonymous | - | vida | dos veces",
         }) {
        std::string error;
        EXPECT_FALSE(FamousReview::parse(row, error)) << row;
        EXPECT_NE(error.find("line "), std::string::npos) << row;
    }
}
