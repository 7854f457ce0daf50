/*
 * Checks how a raw attribution is cut down to a name and how a table of rules then decides which
 * author is shown, if any. The table is parsed from text first, then learns the names of the
 * collection so that it can mend near misses, and only then resolves names.
 */
#include "AuthorName.h"

#include <gtest/gtest.h>

using namespace quotes;

TEST(CleanAttribution, KeepsTheNameAlone) {
    struct Case {
        std::string attribution, name;
    };
    // A full stop ends the name only when it does not follow an initial: "H. G. Wells. Escritor"
    // is cut after "Wells", not after "H". A comma or an opening bracket ends it too.
    for (const auto& c : std::vector<Case>{
             {"Séneca. (2 a.C-65) Filósofo latino. ", "Séneca"},
             {"Benjamin Franklin. (1706-1790) Estadista y científico estadounidense.", "Benjamin Franklin"},
             {"Bob Dylan. Cantautor inglés", "Bob Dylan"},
             {"H. G. Wells. Escritor británico.", "H. G. Wells"},
             {"Carl C. Jung", "Carl C. Jung"},
             {"Zenón de Cition. (S.IV-III a.C.). ", "Zenón de Cition"},
             {"Jostein Gaarder, escritor noruego", "Jostein Gaarder"},
             {"", ""}}) {
        EXPECT_EQ(cleanAttribution(c.attribution), c.name) << c.attribution;
    }
}

TEST(AuthorTable, MendsMarksAndLeavesOut) {
    std::string error;
    // A rule ending in "*" matches by its beginning, so "Proverbio chino" becomes "-". The "!"
    // rule makes resolve return no value, which differs from "-", the mark for a quote shown
    // without an author.
    auto table = AuthorTable::parse(
        "# comment\nAnónim => -\nProverbio* => -\nEmerson => Ralph Waldo Emerson\nCharles Manson => !\n",
        error);
    ASSERT_TRUE(table) << error;
    // "Charles Dicken" has no rule; it is mended to the learned name one letter longer.
    table->learnNames({"Charles Dickens", "Charles Dicken", "Séneca"});
    struct Case {
        std::string name;
        std::optional<std::string> shown;
    };
    for (const auto& c : std::vector<Case>{{"Anónim", "-"},
                                           {"Proverbio chino", "-"},
                                           {"Emerson", "Ralph Waldo Emerson"},
                                           {"Charles Dicken", "Charles Dickens"},
                                           {"Séneca", "Séneca"},
                                           {"", "-"},
                                           {"Charles Manson", std::nullopt}}) {
        EXPECT_EQ(table->resolve(c.name), c.shown) << c.name;
    }
}

TEST(AuthorTable, RejectsALineWithoutArrow) {
    std::string error;
    EXPECT_FALSE(AuthorTable::parse("Séneca\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}
