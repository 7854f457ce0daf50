#include "spelling.h"

#include <gtest/gtest.h>

using namespace quotes;

TEST(Speller, PutsBackLostAccentsAndKnowsJoinedPronouns) {
    auto speller = Speller::open();
    ASSERT_TRUE(speller) << "hunspell-es is not installed";
    auto mended = speller->check("Toma consejo en el vino, pero decide despues con agua.", true);
    EXPECT_EQ(mended.text, "Toma consejo en el vino, pero decide después con agua.");
    EXPECT_TRUE(mended.unknown.empty());

    for (const char* word : {"gástala", "créetelo", "navegarla", "dímelo", "mantenlo"})
        EXPECT_TRUE(speller->knows(word)) << word;

    // A capitalised unknown word is a name; a lower-case one is reported, and left as written unless asked.
    auto checked = speller->check("Krishnamurti dijo que el tiempo es bueeno", false);
    EXPECT_EQ(checked.unknown, std::vector<std::string>{"bueeno"});
    EXPECT_EQ(checked.text, "Krishnamurti dijo que el tiempo es bueeno");
}
