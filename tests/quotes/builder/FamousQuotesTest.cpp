/*
 * Builds a small fortunes folder and its curation files on disk, then checks which quotations
 * survive the reading, under which author, and why the others were dropped. The curation has to
 * load first, since readFamousQuotes takes it as its filter. Text corrections are also tested
 * alone, without files.
 */
#include "FamousQuotes.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quotes;

namespace {

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// anything reads it. The folder must already exist.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fortunes folder and a curation folder in the temporary directory.
struct Fixture {
    // ctest runs each test in its own process, side by side: one folder a test.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("brioluz-famous-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Fixture() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "fortunes");
        std::filesystem::create_directories(root / "curation");
        // Entries end with a "%" line, and the author follows a tab and "--". Each of the eight
        // entries exercises one rule: "El dinero no da" falls to the gloom word "dinero" in spite
        // of "alegría", while "El dinero bien usado" has the same word and stays because
        // reserve.txt lists it.
        write(
            root / "fortunes" / "sabiduria.fortunes",
            "La paciencia es amarga, pero su fruto es dulce y lleno de esperanza.\n\t-- Jean Jacques "
            "Rousseau. "
            "(1712-1778) Filósofo.\n%\n"
            "El dinero no da la felicidad, pero ayuda a vivir con alegría.\n\t-- Alguien.\n%\n"
            "Quien busca un amigo sin defectos se queda sin amigos y sin alegría.\n\t-- Proverbio turco.\n%\n"
            "Lo escrito permanece.\n\t-- Anónimo.\n%\n"
            "El dinero bien usado también sirve a la alegría.\n\t-- Anónimo.\n%\n"
            "Nunca hay que pactar con el error, aunque tenga amigos poderosos.\n\t-- Charles Manson.\n%\n"
            "La constancia vence lo que la dicha no alcanza, con buen ánimo.\n\t-- Anónim.\n%\n"
            "Di: 'quiero aprender' y el mundo se abre a ti con esperanza.\n\t-- Anónimo.\n%\n");
        // The first saying has the word "quien" from the advice list; the second has no advice
        // word and is dropped.
        write(root / "fortunes" / "refranes.fortunes",
              "Quien bien siembra, bien cosecha.\n%\nA buen hambre no hay pan duro.\n%\n");
        // This file is not listed in files.txt, so its line must not appear although its words are
        // upbeat.
        write(root / "fortunes" / "varios.fortunes", "Un chiste cualquiera con mucha alegría y amor.\n%\n");
        write(root / "curation" / "files.txt", "sabiduria quotes\nrefranes sayings # folk sayings\n");
        write(root / "curation" / "authors.txt", "Anónim* => -\nProverbio* => -\nCharles Manson => !\n");
        // Upbeat entries can be the beginning of a word: "alegr" finds "alegría".
        write(root / "curation" / "tone.txt",
              "[offensive]\nmierda\n[gloom]\ndinero\n[sad]\ndolor\n[upbeat]\nalegr esperanza amigo\n"
              "[advice]\n\"quien\"\n[saying]\nsiembra\n");
        // Written without the comma, the accent of "ánimo" or the final full stop, so the
        // exclusion has to match in spite of them.
        write(root / "curation" / "excluded.txt",
              "# reviewed\nLa constancia vence lo que la dicha no alcanza con buen animo\n");
        write(root / "curation" / "corrections.txt", "# reviewed\nse abre a ti => se abre ante ti\n");
        write(root / "curation" / "reserve.txt",
              "Lo escrito permanece.\nEl dinero bien usado también sirve a la alegría.\n");
    }
    ~Fixture() { std::filesystem::remove_all(root); }
};

}  // namespace

TEST(FamousQuotes, KeepsOnlyTheCuratedLines) {
    Fixture fixture;
    std::string error;
    const auto curation = loadCuration(fixture.root / "curation", error);
    ASSERT_TRUE(curation) << error;
    // Every quotation here holds one category word, so one upbeat word is enough.
    const auto famous = readFamousQuotes(fixture.root / "fortunes", *curation,
                                         [](const std::vector<std::string>&) { return 1; });
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& q : famous.quotes)
        kept.emplace_back(q.text, q.author);
    // The sayings come first although files.txt lists sabiduria before refranes. The last line
    // shows two changes to its text: the correction to "ante ti", and single quotes turned into
    // «».
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Quien bien siembra, bien cosecha.", "-"},
        {"La paciencia es amarga, pero su fruto es dulce y lleno de esperanza.", "Jean Jacques Rousseau"},
        {"Quien busca un amigo sin defectos se queda sin amigos y sin alegría.", "-"},
        {"Lo escrito permanece.", "-"},
        {"El dinero bien usado también sirve a la alegría.", "-"},
        {"Di: «quiero aprender» y el mundo se abre ante ti con esperanza.", "-"}};
    EXPECT_EQ(kept, expected);
    ASSERT_EQ(famous.quotes.size(), 6u);
    EXPECT_TRUE(famous.quotes[3].reserve);
    EXPECT_FALSE(famous.quotes[1].reserve);
    EXPECT_EQ(famous.quotes[0].origin, Origin::saying);
    // Ten entries were read from the two listed files: six are kept and four dropped, one for each
    // reason checked here.
    EXPECT_EQ(famous.dropped.at("tone"), 1);
    EXPECT_EQ(famous.dropped.at("author left out"), 1);
    EXPECT_EQ(famous.dropped.at("excluded"), 1);
    EXPECT_EQ(famous.dropped.at("saying without advice"), 1);
}

// A missing list is an error, not an empty list, even when the other curation files are all in
// place.
TEST(FamousQuotes, ReportsAMissingCurationFile) {
    Fixture fixture;
    std::filesystem::remove(fixture.root / "curation" / "reserve.txt");
    std::string error;
    EXPECT_FALSE(loadCuration(fixture.root / "curation", error));
    EXPECT_NE(error.find("curation"), std::string::npos);
}

// The fragment includes its full stop and its lower case, so "hacemos de el." leaves "Hacemos de
// el camino" alone. A line with no arrow is refused, and so is one with nothing before it, since
// an empty fragment would give nothing to look for.
TEST(Corrections, ReplaceEveryExactFragmentAndRefuseMalformedLines) {
    std::string error;
    const auto corrections =
        parseCorrections("# c\nhacemos de el. => hacemos de él.\nesta lleno => está lleno\n", error);
    ASSERT_TRUE(corrections) << error;
    ASSERT_EQ(corrections->size(), 2u);
    EXPECT_EQ(applyCorrections("Lo que hacemos de el.", *corrections), "Lo que hacemos de él.");
    EXPECT_EQ(applyCorrections("Uno esta lleno, otro esta lleno.", *corrections),
              "Uno está lleno, otro está lleno.");
    // Case and the words around the fragment must match: "el" elsewhere stays.
    EXPECT_EQ(applyCorrections("Hacemos de el camino un hogar.", *corrections),
              "Hacemos de el camino un hogar.");
    EXPECT_FALSE(parseCorrections("sin flecha\n", error));
    EXPECT_FALSE(parseCorrections(" => vacío\n", error));
}
