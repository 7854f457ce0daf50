#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/native/TextEditing.h"

using namespace engine;

// Backspace takes one character as the reader sees it, whatever its bytes.
TEST(TextEditing, BackspaceRemovesOneCharacterNotOneByte) {
    struct Case {
        std::string text, after;
    };
    for (const auto& c : std::vector<Case>{
             {"acción", "acció"},
             {"ñ", ""},
             {"cafe\xCC\x81", "caf"},                     // e + combining acute: one character
             {"hola 👍🏽", "hola "},                  // emoji with a skin tone
             {"familia 👨‍👩‍👧", "familia "},  // joined emoji
             {"", ""},
         }) {
        EditBuffer b;
        b.set(c.text);
        b.backspace();
        EXPECT_EQ(b.text, c.after) << c.text;
        EXPECT_EQ(b.caret, b.text.size()) << c.text;
    }
}

TEST(TextEditing, CaretMovesAndEditsInTheMiddle) {
    EditBuffer b;
    b.set("canción");
    b.left();
    b.left();
    EXPECT_EQ(b.text.substr(b.caret), "ón");
    b.insert("¡");
    EXPECT_EQ(b.text, "canci¡ón");
    b.backspace();
    b.deleteForward();
    EXPECT_EQ(b.text, "cancin");
    b.home();
    EXPECT_FALSE(b.backspace());
    b.right();
    b.insert(
        "\xFF"
        "a");  // a stray byte is dropped
    EXPECT_EQ(b.text, "caancin");
    b.end();
    EXPECT_FALSE(b.deleteForward());
    EXPECT_EQ(characterCount("acción 👍🏽"), 8u);
    b.set("ñu");
    b.placeCaret(1);  // inside the ñ: the caret goes before it
    EXPECT_EQ(b.caret, 0u);
}
