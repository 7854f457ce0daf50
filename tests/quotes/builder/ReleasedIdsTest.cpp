/*
 * Checks how ids of an earlier release are read back and handed out again to a new list of lines.
 * Parsing gives id, text and author; assignment then looks for each line's released text, by the
 * same text, by a corrected form or by shared words, and gives the ids left over to lines without
 * a match. The results are parallel lists: position k of the ids and of the match kinds describes
 * line k.
 */
#include "ReleasedIds.h"

#include <gtest/gtest.h>

using namespace quotes;

namespace {

// Takes the pairs by value so that their texts can be moved out; every line gets "-" as its
// author.
std::vector<ReleasedLine> released(std::vector<std::pair<int, std::string>> lines) {
    std::vector<ReleasedLine> result;
    for (auto& [id, text] : lines)
        result.push_back({id, std::move(text), "-"});
    return result;
}

// For tests where a released text must be compared just as it was written.
std::string noMend(std::string_view t) {
    return std::string(t);
}

}  // namespace

TEST(ReleasedIds, ParsesRowsWithoutTheAuthorPiece) {
    std::string error;
    const auto lines = parseReleasedIds(
        "# header\n1\tUno//dos\t-\n2\tTres.//(Ana Pérez)\tAna Pérez\n3\tCuatro//(Otra)\tAna\n", error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[0].text, "Uno//dos");
    // The last piece is dropped only when it names the row's own author: "(Ana Pérez)" goes, while
    // "(Otra)" beside the author "Ana" remains part of the text.
    EXPECT_EQ((*lines)[1].text, "Tres.");
    EXPECT_EQ((*lines)[1].author, "Ana Pérez");
    EXPECT_EQ((*lines)[2].text, "Cuatro//(Otra)");

    // In turn: a missing column, an id that is no number, an id below 1, and one id used twice.
    for (const char* bad : {"1\tsin autor\n", "x\tUno\t-\n", "0\tUno\t-\n", "1\tUno\t-\n1\tDos\t-\n"}) {
        EXPECT_FALSE(parseReleasedIds(bad, error)) << bad;
    }
}

TEST(ReleasedIds, SameQuoteKeepsItsIdAndNewLinesTakeTheFreedOnes) {
    const auto was = released({{1, "Uno dos tres cuatro."},
                               {2, "Sólo la verdad os hará libres."},
                               {3, "Amar es vivir en aquellos que se ama."},
                               {4, "Una línea que se fue."},
                               {5, "Exacta."},
                               {6, "Otra que se fue."}});
    const std::vector<std::string> lines = {
        "Nueva línea.",                                 // new: the first freed id
        "Exacta.",                                      // the same text
        "sólo la verdad, os hará libres",               // case and punctuation
        "Amar es vivir en aquellos a quienes se ama.",  // through the mend of the released text
        "Uno dos tres cuatro cinco.",                   // nearly the same words
        "Exacta.",                                      // a second copy keeps nothing
    };
    const auto mend = [](std::string_view t) {
        std::string s(t);
        // Turns "aquellos que se ama" into "aquellos a quienes se ama"; the 10 is the length of
        // the text searched for.
        if (const auto at = s.find("que se ama"); at != std::string::npos)
            s.replace(at, 10, "a quienes se ama");
        return s;
    };
    const auto a = assignIds(lines, was, mend, 0.75);
    // "Uno dos tres cuatro cinco." shares four of five different words with id 1, which is 0.8 and
    // above the 0.75 asked for. The new line and the second "Exacta." match nothing and take the
    // freed ids 4 and 6, lowest first.
    EXPECT_EQ(a.ids, (std::vector<int>{4, 5, 2, 3, 1, 6}));
    EXPECT_EQ(a.how, (std::vector<IdMatch>{IdMatch::reassigned, IdMatch::exact, IdMatch::corrected,
                                           IdMatch::corrected, IdMatch::overlap, IdMatch::reassigned}));
    EXPECT_EQ(a.freed, (std::vector<int>{4, 6}));
}

TEST(ReleasedIds, KeepsNoIdForShortOrDistantLinesOrOutOfRange) {
    const auto was = released({{1, "Más vale tarde que nunca."},
                               {2, "La vida es bella."},
                               {3, "Sé tú mismo."},
                               {5, "Fuera de rango."}});
    const std::vector<std::string> lines = {
        "Más vale tarde que pronto.",  // four words of six shared: another saying
        "La vida es bella.",
        "Sé tú mismo hoy.",  // too few words to tell
        "Fuera de rango.",   // its released id is above the new count
    };
    const auto a = assignIds(lines, was, noMend, 0.75);
    // Ids 1 and 3 look kept but are handed out anew: the first line shares 4/6, about 0.67, and
    // the third reaches 3/4 but is too short to count. The last line takes 4, which no released
    // line had.
    EXPECT_EQ(a.ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(a.how, (std::vector<IdMatch>{IdMatch::reassigned, IdMatch::exact, IdMatch::reassigned,
                                           IdMatch::reassigned}));
    // Id 5 is not listed, because with four lines it cannot be given out again.
    EXPECT_EQ(a.freed, (std::vector<int>{1, 3}));
}
