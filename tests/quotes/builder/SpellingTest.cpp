/*
 * Checks four repairs to Spanish text: accents the dictionary can restore, "mas" written for
 * "más", accents no longer in use, and a missing final stop. Only the first needs a speller, which
 * has to be opened before use; the other three are plain functions from text to text. Their tables
 * also hold lines that must come back unchanged, since a repair that goes too far would damage
 * good text.
 */
#include "Spelling.h"

#include <gtest/gtest.h>

using namespace quotes;

TEST(Speller, PutsBackLostAccentsAndKnowsJoinedPronouns) {
    auto speller = Speller::open();
    // Opening fails where the Spanish dictionary is missing, and the test stops here before using
    // the speller.
    ASSERT_TRUE(speller) << "hunspell-es is not installed";
    // With true the speller writes its correction into the text, and a word it could mend is not
    // reported as unknown.
    auto mended = speller->check("Toma consejo en el vino, pero decide despues con agua.", true);
    EXPECT_EQ(mended.text, "Toma consejo en el vino, pero decide después con agua.");
    EXPECT_TRUE(mended.unknown.empty());

    // Verb forms with one or two pronouns joined on, as in "créetelo", have to be accepted as
    // words.
    for (const char* word : {"gástala", "créetelo", "navegarla", "dímelo", "mantenlo"})
        EXPECT_TRUE(speller->knows(word)) << word;

    // The same kind of form without its accent must stay unknown, or "oirla" would never be put
    // right as "oírla".
    for (const char* word : {"reirnos", "oirla"})
        EXPECT_FALSE(speller->knows(word)) << word;

    // A capitalised unknown word is a name; a lower-case one is reported, and left as written unless asked.
    auto checked = speller->check("Krishnamurti dijo que el tiempo es bueeno", false);
    EXPECT_EQ(checked.unknown, std::vector<std::string>{"bueeno"});
    EXPECT_EQ(checked.text, "Krishnamurti dijo que el tiempo es bueeno");
}

TEST(MendBareAccents, WritesMasWhereItMeansMore) {
    struct Case {
        std::string text, mended;
    };
    // Without an accent "mas" also means "but", so it stays after a semicolon or at the start of a
    // sentence such as "Mas esperamos". Before "cierto", in "Mas vale" and in both uses of "Nada
    // mas" it means "more" and gets the accent. "Masas" shows that only the whole word counts.
    for (const auto& c : std::vector<Case>{
             {"El signo mas cierto de la sabiduría.", "El signo más cierto de la sabiduría."},
             {"Mas vale paso que dure.", "Más vale paso que dure."},
             {"Zozobra la verdad; mas nunca ahogada la verás.",
              "Zozobra la verdad; mas nunca ahogada la verás."},
             {"¿Quién lo diría? Mas esperamos que así sea.", "¿Quién lo diría? Mas esperamos que así sea."},
             {"Nada mas difícil, pero nada mas precioso.", "Nada más difícil, pero nada más precioso."},
             {"Masas y más.", "Masas y más."}}) {
        EXPECT_EQ(mendBareAccents(c.text), c.mended) << c.text;
    }
}

TEST(CurrentSpelling, DropsTheAccentsTheAcademyNoLongerWrites) {
    struct Case {
        std::string text, current;
    };
    // An accent that still tells two words apart is kept, as in "sé". "Aún" loses its accent
    // before "cuando" but keeps it where it means "still", so one line holds both. A stop straight
    // after a closing question or exclamation mark is dropped.
    for (const auto& c :
         std::vector<Case>{{"Sólo sé que no sé nada.", "Solo sé que no sé nada."},
                           {"No hay un sólo libro malo.", "No hay un solo libro malo."},
                           {"Éste es el camino, y aquél el atajo.", "Este es el camino, y aquel el atajo."},
                           {"Quien está solo, ésta es su fuerza.", "Quien está solo, esta es su fuerza."},
                           {"Fué breve y dió mucho.", "Fue breve y dio mucho."},
                           {"Aún cuando llueva, aún hay sol.", "Aun cuando llueva, aún hay sol."},
                           {"¿Qué es la vida?. Un frenesí.", "¿Qué es la vida? Un frenesí."},
                           {"¡Adelante!.", "¡Adelante!"},
                           // Inside a longer word the same letters stay.
                           {"Los sólidos esténcil de aquélloss.", "Los sólidos esténcil de aquélloss."}}) {
        EXPECT_EQ(currentSpelling(c.text), c.current) << c.text;
    }
}

TEST(WithFinalStop, ClosesASentenceLeftOpen) {
    struct Case {
        std::string text, closed;
    };
    // A trailing space goes before the stop is added, and the stop stands after a closing
    // guillemet. A question mark or an ellipsis already closes the line, and an empty text gets no
    // stop.
    for (const auto& c : std::vector<Case>{{"El tiempo lo cura todo", "El tiempo lo cura todo."},
                                           {"Vivir es soñar despacio ", "Vivir es soñar despacio."},
                                           {"Dijo «basta»", "Dijo «basta»."},
                                           {"Ya está.", "Ya está."},
                                           {"¿Y tú?", "¿Y tú?"},
                                           {"Sin más…", "Sin más…"},
                                           {"", ""}}) {
        EXPECT_EQ(withFinalStop(c.text), c.closed) << c.text;
    }
}
