#include "content/Text.h"

#include <gtest/gtest.h>

namespace brioluz {
namespace {

TEST(Split, KeepsEmptyPieces) {
    struct Case {
        std::string text, sep;
        std::vector<std::string> pieces;
    };
    for (const auto& c : std::vector<Case>{
             {"a,b,,c,", ",", {"a", "b", "", "c", ""}},
             {"", ",", {""}},
             {",a", ",", {"", "a"}},
             {"Auto-ayuda", "-", {"Auto", "ayuda"}},
             {"uno//dos//(Ana)", "//", {"uno", "dos", "(Ana)"}},
             {"a///b", "//", {"a", "/b"}},
             {"texto|", "|", {"texto", ""}},
         }) {
        EXPECT_EQ(split(c.text, c.sep), c.pieces) << c.text;
    }
}

TEST(Trim, CutsOnlyTheEnds) {
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim("\t uno\ndos \r\n\v\f"), "uno\ndos");
    EXPECT_EQ(trim("sin cambio"), "sin cambio");
}

TEST(Characters, CountAndDropByCodePoint) {
    EXPECT_EQ(characterCount("acción"), 6u);
    EXPECT_EQ(characterCount("⭐"), 1u);
    EXPECT_EQ(dropLastCharacter("Éxito"), "Éxit");
    EXPECT_EQ(dropLastCharacter("Perú"), "Per");
    EXPECT_EQ(dropLastCharacter("camión⭐"), "camión");
    EXPECT_EQ(dropLastCharacter(""), "");
}

// Every character is 10 units wide, so the widths are easy to follow.
double tenPerCharacter(std::string_view text) {
    return 10.0 * characterCount(text);
}

TEST(ShortenToWidth, DropsCharactersUntilTheTitleFits) {
    EXPECT_EQ(shortenToWidth("Brioluz", 70, tenPerCharacter), "Brioluz");
    // One character too wide: "Brioluz!" (80) becomes "Brio..." (70).
    EXPECT_EQ(shortenToWidth("Brioluz!", 70, tenPerCharacter), "Brio...");
    // The accented last letter is dropped whole, never half a byte sequence.
    EXPECT_EQ(shortenToWidth("Acción", 50, tenPerCharacter), "Ac...");
    // Nothing fits: the working text runs out and only the dots stay.
    EXPECT_EQ(shortenToWidth("Amor", 5, tenPerCharacter), "...");
}

TEST(QuoteSize, IsTheVisibleWidthOverTenRoundedUp) {
    EXPECT_EQ(quoteSizeFor(472.6), 48);
    EXPECT_EQ(quoteSizeFor(473), 48);
    EXPECT_EQ(quoteSizeFor(768), 77);
    EXPECT_EQ(quoteSizeFor(470), 47);
}

}  // namespace
}  // namespace brioluz
