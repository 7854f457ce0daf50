// The quote editor: what its buttons decide from the texts, and the editor over the viewer on the simulated
// phone, adding, updating and deleting own quotes and changing a database quote on show.
#include "screens/viewer/QuoteEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/App.h"
#include "app/ScreenRegistry.h"
#include "engine/native/Alert.h"
#include "engine/native/Keyboard.h"
#include "engine/native/NativeLayer.h"
#include "engine/sim/HeadlessHost.h"
#include "model/EditorRules.h"
#include "screens/viewer/QuoteViewer.h"
#include "tests/support/OnHome.h"

namespace brioluz {
namespace {

TEST(EditorRules, NormalisingTurnsEveryCarriageReturnIntoALineFeed) {
    EXPECT_EQ(normaliseBreaks("a\r\nb\rc\n\r\nd\r"), "a\nb\nc\n\nd\n");
    EXPECT_EQ(normaliseBreaks("sin saltos"), "sin saltos");
}

TEST(EditorRules, ConfirmDecidesFromTheModeAndTheTexts) {
    const std::string welcome = welcomeQuote();
    const std::string welcomeCrLf =
        "Bienvenid@ a tu primera frase.\r\n" + welcome.substr(welcome.find('\n') + 1);
    struct Case {
        const char* what;
        std::string quote, author, rememberedQuote, rememberedAuthor;
        bool own;
        int count;
        ConfirmStep step;
    };
    for (const auto& c : std::vector<Case>{
             {"untouched welcome", welcome, "", welcome, "", true, 0, ConfirmStep::Nothing},
             {"welcome typed with CR LF", welcomeCrLf, "", welcome, "", true, 0, ConfirmStep::Nothing},
             {"welcome with an author only", welcome, "Ana", welcome, "", true, 0, ConfirmStep::Nothing},
             {"welcome changed", "Mi frase", "", welcome, "", true, 0, ConfirmStep::Add},
             {"after CREAR", "Nueva", "Ana", "", "", true, 3, ConfirmStep::Add},
             {"own quote changed", "Otra", "Ana", "Una", "Ana", true, 3, ConfirmStep::AskUpdate},
             {"own author changed", "Una", "Luis", "Una", "Ana", true, 3, ConfirmStep::AskUpdate},
             {"nothing changed", "Una", "Ana", "Una", "Ana", true, 3, ConfirmStep::Nothing},
             {"same text, other breaks", "a\r\nb", "", "a\nb", "", true, 3, ConfirmStep::Nothing},
             {"quote box emptied", "", "Ana", "Una", "Ana", true, 3, ConfirmStep::Nothing},
             {"only blanks is not empty", "   ", "", "", "", true, 3, ConfirmStep::Add},
             {"database quote changed", "Otra", "Ana", "Una", "Ana", false, 0, ConfirmStep::ApplyShown},
             {"database quote unchanged", "Una", "Ana", "Una", "Ana", false, 2, ConfirmStep::Nothing},
         }) {
        EXPECT_EQ(confirmStep({c.quote, c.author, c.rememberedQuote, c.rememberedAuthor}, c.own, c.count),
                  c.step)
            << c.what;
    }
}

TEST(EditorRules, ATypedBarCannotSplitTheEntry) {
    EXPECT_EQ(entryPiece("  uno | dos \n"), "uno ¦ dos");
    EXPECT_EQ(readEntry(makeEntry(entryPiece("a|b|c"), entryPiece("Ana|Luis"))).text, "a¦b¦c");
    EXPECT_EQ(readEntry(makeEntry(entryPiece("a|b|c"), entryPiece("Ana|Luis"))).author, "Ana¦Luis");
}

TEST(EditorRules, DeletingNeedsAnOwnQuoteOnShow) {
    EXPECT_TRUE(canDelete("Una", true, 1));
    EXPECT_FALSE(canDelete("Una", false, 1));
    EXPECT_FALSE(canDelete("", true, 1));
    EXPECT_FALSE(canDelete("Una", true, 0));
    EXPECT_FALSE(canDelete(welcomeQuote(), true, 1));
}

TEST(EditorRules, AfterDeletingTheViewerShowsTheFollowingOrTheNewLastEntry) {
    struct Case {
        int count, position, shown;
        bool stepAfter;
    };
    for (const auto& c :
         std::vector<Case>{{3, 2, 2, true}, {3, 3, 2, false}, {3, 1, 1, true}, {1, 1, 0, false}}) {
        const AfterDelete after = afterDelete(c.count, c.position);
        EXPECT_EQ(after.shown, c.shown) << c.count << " " << c.position;
        EXPECT_EQ(after.stepAfter, c.stepAfter) << c.count << " " << c.position;
    }
}

TEST(EditorRules, TheButtonGapShrinksUntilTheRowFits) {
    EXPECT_EQ(buttonGap(768), 50);
    EXPECT_EQ(buttonGap(400), 50);  // 240 + 150 = 390
    EXPECT_EQ(buttonGap(390), 46);
    EXPECT_EQ(buttonGap(300), 14);
}

// The app on the simulated phone, on the home screen.
class Editor : public testing::OnHome {
  protected:
    OwnQuotes& own() { return modules().myQuotes; }

    // The own collection holding exactly `entries`, opened in the viewer on its first entry.
    QuoteViewer& openOwn(const std::vector<std::string>& entries) {
        while (own().count() > 0)
            own().remove(1);
        for (const auto& e : entries)
            own().add(e);
        modules().isMyOwnQuotes = true;
        return open({{"type", 0}, {"category", "MIS FRASES"}});
    }
    engine::NodePtr editorNode(const std::string& name) {
        const engine::NodePtr editor = stage().overlay().findByName(kQuoteEditorName);
        return editor ? std::static_pointer_cast<engine::Group>(editor)->findByName(name) : nullptr;
    }
    bool editorOpen() {
        const engine::NodePtr editor = stage().overlay().findByName(kQuoteEditorName);
        return editor && editor->visible();
    }
    engine::TextInput& field(const std::string& name) {
        auto n = engine::nativeLayer(stage(), engine::NativePart::Fields).findByName(name);
        return *std::dynamic_pointer_cast<engine::TextInput>(n);
    }
    std::string counter() {
        std::string c = std::static_pointer_cast<engine::Text>(viewerNode("counter"))->text();
        c.erase(std::remove(c.begin(), c.end(), ' '), c.end());
        return c;
    }
    void tapViewer(const std::string& name) { tapNode(viewerNode(name)); }
    void tapEditor(const std::string& name) { tapNode(editorNode(name)); }
    void write(const std::string& quote, const std::string& author) {
        field("editorQuote").setText(quote);
        field("editorAuthor").setText(author);
    }
    void answer(const std::string& title, const std::string& button) {
        const auto alerts = engine::openAlerts(stage());
        ASSERT_FALSE(alerts.empty()) << title;
        EXPECT_EQ(alerts.back()->title(), title);
        alerts.back()->clickLabel(button);
        host_->advance(100);
    }
    bool alertOpen() { return !engine::openAlerts(stage()).empty(); }
    // The text of the message pill while it shows (the one group in the overlay beside the editor).
    std::string message() {
        for (const auto& child : stage().overlay().children()) {
            auto pill = std::dynamic_pointer_cast<engine::Group>(child);
            if (!pill || !pill->visible() || pill->name() == kQuoteEditorName) continue;
            for (const auto& k : pill->children())
                if (auto t = std::dynamic_pointer_cast<engine::Text>(k)) return t->text();
        }
        return "";
    }
};

TEST_F(Editor, AnEmptyCollectionTakesItsFirstQuoteOnlyWhenTheWelcomeTextChanges) {
    QuoteViewer& v = openOwn({});
    tapViewer("edit");
    ASSERT_TRUE(editorOpen());
    EXPECT_TRUE(modules().isEdition);
    EXPECT_EQ(normaliseBreaks(field("editorQuote").text()), welcomeQuote());

    tapEditor("doneBttn");
    EXPECT_EQ(own().count(), 0);
    write(field("editorQuote").text(), "Ana");
    tapEditor("doneBttn");
    EXPECT_EQ(own().count(), 0);
    EXPECT_FALSE(alertOpen());

    write("  Mi primera frase \n", " Ana ");
    tapEditor("doneBttn");
    ASSERT_EQ(own().entries(), std::vector<std::string>{"Mi primera frase|Ana"});
    EXPECT_EQ(v.quoteText().text(), "Mi primera frase");
    EXPECT_EQ(v.authorText().text(), "Ana");
    EXPECT_EQ(counter(), "1/1");
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(message(), "Frase añadida");
    host_->advance(2500);
    EXPECT_EQ(message(), "");

    // A touch on the panel outside the fields takes the keyboard away and stays with the editor.
    tapNode(field("editorAuthor").shared_from_this());
    ASSERT_EQ(engine::Keyboard::of(host_->runtime()).focus(), &field("editorAuthor"));
    const std::string counterBefore = counter();
    host_->press({384, stage().originY() + stage().visibleHeight() * 0.45});
    host_->release({384, stage().originY() + stage().visibleHeight() * 0.45});
    host_->advance(300);
    EXPECT_EQ(engine::Keyboard::of(host_->runtime()).focus(), nullptr);
    EXPECT_EQ(counter(), counterBefore);

    // The back key leaves the viewer alone while the editor is open.
    host_->pressKey("back");
    host_->advance(300);
    EXPECT_EQ(scenes().currentName(), scene::viewer);
    EXPECT_TRUE(modules().clearPopup);
    tapEditor("closeWindow");
    EXPECT_FALSE(editorOpen());
    EXPECT_FALSE(modules().isEdition);
    EXPECT_FALSE(modules().clearPopup);
    EXPECT_FALSE(field("editorQuote").visible());
}

TEST_F(Editor, AfterCrearAQuoteIsAddedAndTheNextChangeUpdatesThatSameEntry) {
    QuoteViewer& v = openOwn({"Una|Ana", "Dos|"});
    tapViewer("edit");
    tapEditor("newBttn");
    EXPECT_EQ(field("editorQuote").text(), "");
    EXPECT_EQ(field("editorAuthor").text(), "");
    write("Tres", "Luis");
    tapEditor("doneBttn");
    EXPECT_FALSE(alertOpen());
    EXPECT_EQ(own().entries(), (std::vector<std::string>{"Una|Ana", "Dos|", "Tres|Luis"}));
    EXPECT_EQ(counter(), "3/3");
    EXPECT_EQ(v.getQuotePosition(), 3);

    write("Tres veces", "Luis");
    tapEditor("doneBttn");
    answer("Actualización", "SÍ");
    EXPECT_EQ(own().entries(), (std::vector<std::string>{"Una|Ana", "Dos|", "Tres veces|Luis"}));
    EXPECT_EQ(v.quoteText().text(), "Tres veces");
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(message(), "Frase actualizada");
    EXPECT_FALSE(modules().isEdition);
}

TEST_F(Editor, NoInTheUpdateAlertClosesWithoutChangingTheListOrTheViewer) {
    QuoteViewer& v = openOwn({"Una|Ana"});
    tapViewer("edit");
    write("Cambiada", "Ana");
    tapEditor("doneBttn");
    answer("Actualización", "NO");
    EXPECT_EQ(own().entries(), std::vector<std::string>{"Una|Ana"});
    EXPECT_EQ(v.quoteText().text(), "Una");
    EXPECT_FALSE(editorOpen());

    // Opening again brings back what the viewer shows, not what was typed.
    tapViewer("edit");
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(field("editorQuote").text(), "Una");
    EXPECT_TRUE(field("editorQuote").visible());
}

TEST_F(Editor, AQuoteBoxOfBlanksIsStoredWithAnEmptyQuoteText) {
    openOwn({"Una|Ana"});
    tapViewer("edit");
    tapEditor("newBttn");
    write("   ", "Ana");
    tapEditor("doneBttn");
    EXPECT_EQ(own().entries(), (std::vector<std::string>{"Una|Ana", "|Ana"}));
}

TEST_F(Editor, DeletingLeavesTheViewerOnTheFollowingOrTheNewLastEntry) {
    struct Case {
        int steps;  // taps on next before editing
        std::vector<std::string> left;
        std::string shown, counter;
    };
    for (const auto& c : std::vector<Case>{{1, {"Una|", "Tres|"}, "Tres", "2/2"},
                                           {2, {"Una|", "Dos|"}, "Dos", "2/2"},
                                           {0, {"Dos|", "Tres|"}, "Dos", "1/2"}}) {
        QuoteViewer& v = openOwn({"Una|", "Dos|", "Tres|"});
        for (int i = 0; i < c.steps; ++i)
            tapViewer("next");
        tapViewer("edit");
        tapEditor("deleteBttn");
        answer("¿Estás segur@?", "SÍ");
        EXPECT_EQ(own().entries(), c.left) << c.steps;
        EXPECT_EQ(v.quoteText().text(), c.shown) << c.steps;
        EXPECT_EQ(counter(), c.counter) << c.steps;
        EXPECT_EQ(field("editorQuote").text(), "");
        EXPECT_TRUE(editorOpen());
        EXPECT_EQ(message(), "Frase removida");
        tapEditor("dismissBttn");
        scenes().gotoScene(std::string(scene::home), {0});
        host_->advance(400);
    }
}

TEST_F(Editor, DeletingTheOnlyEntryShowsTheWelcomeEntryAndANewQuoteIsAdded) {
    QuoteViewer& v = openOwn({"Una|Ana"});
    tapViewer("edit");
    tapEditor("deleteBttn");
    answer("¿Estás segur@?", "DESCARTAR");
    EXPECT_EQ(own().count(), 1);
    tapEditor("deleteBttn");
    answer("¿Estás segur@?", "SÍ");
    EXPECT_EQ(own().count(), 0);
    EXPECT_EQ(normaliseBreaks(v.quoteText().text()), welcomeQuote());
    EXPECT_EQ(counter(), "0/0");
    tapEditor("deleteBttn");
    EXPECT_FALSE(alertOpen());

    write("Otra", "");
    tapEditor("doneBttn");
    EXPECT_EQ(own().entries(), std::vector<std::string>{"Otra|"});
    EXPECT_EQ(counter(), "1/1");
}

TEST_F(Editor, ADatabaseQuoteChangesOnlyOnScreen) {
    openOwn({"Una|Ana"});
    modules().isMyOwnQuotes = false;
    scenes().gotoScene(std::string(scene::home), {0});
    host_->advance(400);
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    const std::string counterBefore = counter();
    tapViewer("edit");
    EXPECT_LT(editorNode("deleteBttn")->alpha(), 1);
    tapEditor("deleteBttn");
    EXPECT_FALSE(alertOpen());

    write("Cambiada", "Yo");
    tapEditor("doneBttn");
    EXPECT_FALSE(alertOpen());
    EXPECT_EQ(v.quoteText().text(), "Cambiada");
    EXPECT_EQ(v.authorText().text(), "Yo");
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(own().entries(), std::vector<std::string>{"Una|Ana"});
    EXPECT_EQ(counter(), counterBefore);

    // Written exactly as an own quote, the editor stays open.
    tapViewer("edit");
    write("Una", "Ana");
    tapEditor("doneBttn");
    EXPECT_EQ(v.quoteText().text(), "Una");
    EXPECT_TRUE(editorOpen());
}

}  // namespace
}  // namespace brioluz
