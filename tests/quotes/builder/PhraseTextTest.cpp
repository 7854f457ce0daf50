/*
 * Checks the text helpers that the other steps build on: measuring and folding UTF-8, comparing
 * phrases by key, splitting a fortune file into entries, matching word lists and turning straight
 * quotes into guillemets. Each test passes literal text in and compares the result. Matching takes
 * two steps, since a phrase is first cut into folded words and then counted against a section of
 * the list.
 */
#include "PhraseText.h"

#include <gtest/gtest.h>

#include "FortuneFile.h"
#include "WordList.h"

using namespace quotes;

TEST(PhraseText, MeasuresFoldsAndCompares) {
    // Ten characters in twelve bytes, since ó and ñ take two bytes each.
    EXPECT_EQ(utf8Length("Acción, ñu"), 10);
    EXPECT_TRUE(isValidUtf8("Sabiduría"));
    // The byte ED opens a three-byte sequence, so a plain letter may not follow it. The literal is
    // split because "a" would otherwise be read as another hex digit of the escape.
    EXPECT_FALSE(
        isValidUtf8("Sabidur\xED"
                    "a"));
    // A three-byte sequence that stops after its second byte.
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));
    EXPECT_EQ(fold("ÉXITO, Pequeña"), "exito, pequena");
    EXPECT_EQ(duplicateKey("Bueno, si breve, dos veces bueno."),
              duplicateKey("bueno si breve  dos veces BUENO"));
    // One added word is enough to make another key.
    EXPECT_NE(duplicateKey("Bueno, si breve."), duplicateKey("Bueno, si es breve."));
    EXPECT_TRUE(startsWithCapital("Éxito"));
    EXPECT_FALSE(startsWithCapital("éxito"));
}

TEST(FortuneFile, JoinsWrappedLinesAndReadsTheAttribution) {
    const auto entries = parseFortuneFile(
        "Invertir en conocimientos produce siempre los mejores intereses, y lo sabe\n"
        "cualquiera.\n"
        "\t\t-- Benjamin Franklin. (1706-1790) Estadista y científico\n"
        "\t\testadounidense. \n"
        "%\n"
        "Caminante, no hay camino,\n"
        "se hace camino al andar.\n"
        "%\n");
    // The closing % ends the second entry and does not open an empty third one.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(joinFortuneLines(entries[0].lines),
              "Invertir en conocimientos produce siempre los mejores intereses, y lo sabe cualquiera.");
    // The attribution also runs over two lines: the dashes, the tabs and the trailing space go,
    // and one space joins the parts.
    EXPECT_EQ(entries[0].attribution,
              "Benjamin Franklin. (1706-1790) Estadista y científico estadounidense.");
    EXPECT_EQ(joinFortuneLines(entries[1].lines), "Caminante, no hay camino,//se hace camino al andar.");
    EXPECT_EQ(entries[1].attribution, "");
}

TEST(WordList, StemsWholeWordsAndPhrases) {
    std::string error;
    const auto sections = parseWordSections("[a]\namarg fe= \"no te rindas\"  # comment\n[b]\nsol\n", error);
    ASSERT_TRUE(sections) << error;
    const auto& a = sections->at("a");
    // "amarg" matches as the beginning of a word, while the = after "fe" ties that entry to the
    // whole word, so "fecha" below does not count.
    EXPECT_EQ(a.countMatches(foldedWords("La amargura pasa")), 1);
    EXPECT_EQ(a.countMatches(foldedWords("Ten fe")), 1);
    EXPECT_EQ(a.countMatches(foldedWords("Feliz fecha")), 0);
    // The quoted phrase counts as one match and "fe" as the other.
    EXPECT_EQ(a.countMatches(foldedWords("No te RINDAS nunca, ten fe")), 2);
    // The words of a phrase must stand next to each other in the given order.
    EXPECT_EQ(a.countMatches(foldedWords("No, te lo rindas")), 0);
    EXPECT_EQ(sections->at("b").countMatches(foldedWords("soledad")), 0);  // short entries match whole words
    // An entry before the first section heading has nowhere to go, so the parse fails.
    EXPECT_FALSE(parseWordSections("amor\n", error));
}

TEST(PhraseText, TurnsStraightQuotesAroundWordsIntoGuillemets) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Dice: 'Dios aún espera'.", "Dice: «Dios aún espera»."},
        {"'Uno', luego 'dos'", "«Uno», luego «dos»"},
        {"el de 'supervisor de nubes', acostado", "el de «supervisor de nubes», acostado"},
        {"decirte 'Soy un ignorante'", "decirte «Soy un ignorante»"},
        {"'Léelo a L'Amour' hoy", "«Léelo a L'Amour» hoy"},  // an apostrophe inside stays
        {"Louis L'Amour", "Louis L'Amour"},
        {"Una comilla ' suelta", "Una comilla ' suelta"},
        {"'sin cierre", "'sin cierre"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(quotationMarks(in), out) << in;
}
