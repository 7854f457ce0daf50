// The quote editor: what its buttons decide from the texts, and the editor over the viewer on the simulated
// phone, adding, updating and deleting own quotes and changing a database quote on show.
#include "screens/viewer/QuoteEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/App.h"
#include "core/Navigation.h"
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
    // CR LF counts as one break, not two, and a lone CR as one too: "c\n\r\nd" keeps its two
    // breaks as "c\n\nd".
    EXPECT_EQ(normaliseBreaks("a\r\nb\rc\n\r\nd\r"), "a\nb\nc\n\nd\n");
    EXPECT_EQ(normaliseBreaks("sin saltos"), "sin saltos");
}

TEST(EditorRules, ConfirmDecidesFromTheModeAndTheTexts) {
    const std::string welcome = welcomeQuote();
    // The first line is written out with a CR LF and the rest is taken from behind the first \n of
    // welcomeQuote(), so this literal has to match the first line of the welcome text or the
    // second case below turns into a change.
    const std::string welcomeCrLf =
        "Bienvenid@ a tu primera frase.\r\n" + welcome.substr(welcome.find('\n') + 1);
    struct Case {
        const char* what;
        std::string quote, author, rememberedQuote, rememberedAuthor;
        bool own;
        int count;
        ConfirmStep step;
    };
    // With own quotes, a changed text gives Add when the count is 0 or the remembered quote is
    // empty, and AskUpdate otherwise: "welcome changed" (count 0) adds, "own quote changed" (count
    // 3) asks. A new author alone is a change for a stored entry but not for the welcome text.
    // With own false a change gives ApplyShown, even at count 0, so the mode weighs more than the
    // count.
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
             {"only blanks is no quote", " \n  ", "Ana", "", "", true, 3, ConfirmStep::Nothing},
             {"database quote changed", "Otra", "Ana", "Una", "Ana", false, 0, ConfirmStep::ApplyShown},
             {"database quote unchanged", "Una", "Ana", "Una", "Ana", false, 2, ConfirmStep::Nothing},
         }) {
        EXPECT_EQ(confirmStep({c.quote, c.author, c.rememberedQuote, c.rememberedAuthor}, c.own, c.count),
                  c.step)
            << c.what;
    }
}

// An entry is stored as quote|author, so a bar typed by the user would move the place where
// readEntry divides it. entryPiece strips the outer blanks and turns each | into ¦; it is applied
// to both halves before makeEntry puts the real separator between them.
TEST(EditorRules, ATypedBarCannotSplitTheEntry) {
    EXPECT_EQ(entryPiece("  uno | dos \n"), "uno ¦ dos");
    EXPECT_EQ(readEntry(makeEntry(entryPiece("a|b|c"), entryPiece("Ana|Luis"))).text, "a¦b¦c");
    EXPECT_EQ(readEntry(makeEntry(entryPiece("a|b|c"), entryPiece("Ana|Luis"))).author, "Ana¦Luis");
}

// The refusals each change one argument of the accepted call: not an own quote, no text, an empty
// collection. The welcome text is refused even with a count of 1.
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
    // The count is the one before the deletion and positions start at 1. Deleting 2 of 3 moves the
    // third entry to place 2, so 2 stays on show; deleting 3 of 3 falls back to 2; deleting the
    // only entry gives 0. stepAfter is true where an entry followed the deleted one.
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
    // A row exactly as wide as the space does not count as fitting: a gap of 50 would fill all
    // 390, so it drops to 46, which makes 240 + 138 = 378. At 300 the gap of 14 makes 240 + 42 =
    // 282.
    EXPECT_EQ(buttonGap(390), 46);
    EXPECT_EQ(buttonGap(300), 14);
}

// The app on the simulated phone, on the home screen.
class Editor : public testing::OnHome {
  protected:
    OwnQuotes& own() { return session().ownQuotes; }

    // The own collection holding exactly `entries`, opened in the viewer on its first entry.
    QuoteViewer& openOwn(const std::vector<std::string>& entries) {
        // Positions count from 1, so removing the first entry again and again empties the list,
        // including what an earlier round of the same test left. The loop ends only if the
        // removals take effect, so no write of the file may be refused at this point.
        while (own().count() > 0)
            own().remove(1);
        for (const auto& e : entries)
            own().add(e);
        // Set before the viewer opens, and it stays set in the session: a test that goes on to a
        // database list has to turn it off itself.
        session().viewingOwnQuotes = true;
        return open({{"type", 0}, {"category", "MIS FRASES"}});
    }
    // Null when the editor is not in the overlay or has no such object. The two text fields are
    // not found this way, since they live in the native layer; field() gets those.
    engine::NodePtr editorNode(const std::string& name) {
        const engine::NodePtr editor = stage().overlay().findByName(kQuoteEditorName);
        return editor ? std::static_pointer_cast<engine::Group>(editor)->findByName(name) : nullptr;
    }
    // Checks visibility as well as presence, because a closed editor may still be in the overlay,
    // only hidden.
    bool editorOpen() {
        const engine::NodePtr editor = stage().overlay().findByName(kQuoteEditorName);
        return editor && editor->visible();
    }
    // The result is dereferenced at once, so the field must already exist: call this after the
    // editor has been opened. It also works on a closed editor, which lets a test check that the
    // field is hidden.
    engine::TextInput& field(const std::string& name) {
        auto n = engine::nativeLayer(stage(), engine::NativePart::Fields).findByName(name);
        return *std::dynamic_pointer_cast<engine::TextInput>(n);
    }
    std::string counter() {
        std::string c = std::static_pointer_cast<engine::Text>(viewerNode("counter"))->text();
        // Blanks are dropped so that the tests compare "1/3" whatever the spacing on screen;
        // std::remove moves the kept characters forward and erase cuts off the rest.
        c.erase(std::remove(c.begin(), c.end(), ' '), c.end());
        return c;
    }
    void tapViewer(const std::string& name) { tapNode(viewerNode(name)); }
    void tapEditor(const std::string& name) { tapNode(editorNode(name)); }
    void write(const std::string& quote, const std::string& author) {
        field("editorQuote").setText(quote);
        field("editorAuthor").setText(author);
    }
    // Answers the last alert in the list and gives it 100 ms to act. The ASSERT protects back()
    // from an empty list, but it returns from this helper alone: the calling test runs on after a
    // failure.
    void answer(const std::string& title, const std::string& button) {
        const auto alerts = engine::openAlerts(stage());
        ASSERT_FALSE(alerts.empty()) << title;
        EXPECT_EQ(alerts.back()->title(), title);
        alerts.back()->clickLabel(button);
        host_->advance(100);
    }
    bool alertOpen() { return !engine::openAlerts(stage()).empty(); }
    // The text of the message pill while it shows (the one group inside the editor); nothing while the
    // editor is closed.
    std::string message() {
        const engine::NodePtr editor = stage().overlay().findByName(kQuoteEditorName);
        if (!editor || !editor->visible()) return "";
        // The pill is recognised by its type, not by a name: the first visible group with a text
        // in it wins. Another group placed in the editor would be read as the message, here and in
        // TheMessagePillBelongsToTheEditor.
        for (const auto& child : std::static_pointer_cast<engine::Group>(editor)->children()) {
            auto pill = std::dynamic_pointer_cast<engine::Group>(child);
            if (!pill || !pill->visible()) continue;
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
    EXPECT_FALSE(app_->context().overlays.empty());
    // The field may hold other line breaks than the welcome text, so the breaks are normalised
    // before comparing.
    EXPECT_EQ(normaliseBreaks(field("editorQuote").text()), welcomeQuote());

    // Neither the untouched welcome text nor an author beside it makes an entry, and no alert
    // opens: the first two taps on doneBttn must leave the count at 0.
    tapEditor("doneBttn");
    EXPECT_EQ(own().count(), 0);
    write(field("editorQuote").text(), "Ana");
    tapEditor("doneBttn");
    EXPECT_EQ(own().count(), 0);
    EXPECT_FALSE(alertOpen());

    // Both texts lose their outer blanks and line feed before they are joined, and the viewer
    // shows the stripped texts too.
    write("  Mi primera frase \n", " Ana ");
    tapEditor("doneBttn");
    ASSERT_EQ(own().entries(), std::vector<std::string>{"Mi primera frase|Ana"});
    EXPECT_EQ(v.quoteText().text(), "Mi primera frase");
    EXPECT_EQ(v.authorText().text(), "Ana");
    EXPECT_EQ(counter(), "1/1");
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(message(), "Frase añadida");
    // 2500 ms is long enough for the message to run out by itself while the editor stays open.
    host_->advance(2500);
    EXPECT_EQ(message(), "");

    // A touch on the panel outside the fields takes the keyboard away and stays with the editor.
    tapNode(field("editorAuthor").shared_from_this());
    // The focus has to be there first, or the null focus after the touch would prove nothing.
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
    EXPECT_FALSE(app_->context().overlays.empty());
    tapEditor("closeWindow");
    EXPECT_FALSE(editorOpen());
    EXPECT_TRUE(app_->context().overlays.empty());
    EXPECT_TRUE(app_->context().overlays.empty());
    // The fields are not children of the editor group, so hiding the group does not hide them;
    // closing has to do that separately.
    EXPECT_FALSE(field("editorQuote").visible());
}

// Adding leaves the editor open and takes the viewer to the new last entry, position 3. From then
// on the stored texts are the remembered ones, so the second change asks for an update. If the
// empty texts from newBttn were still remembered, "Tres veces" would become a fourth entry.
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
    EXPECT_EQ(message(), "");  // the pill went with the editor
    EXPECT_TRUE(app_->context().overlays.empty());
}

TEST_F(Editor, NoInTheUpdateAlertClosesWithoutChangingTheListOrTheViewer) {
    QuoteViewer& v = openOwn({"Una|Ana"});
    tapViewer("edit");
    write("Cambiada", "Ana");
    tapEditor("doneBttn");
    // NO drops the change and closes the editor as well. DESCARTAR in the delete alert differs:
    // there the editor stays open for another try.
    answer("Actualización", "NO");
    EXPECT_EQ(own().entries(), std::vector<std::string>{"Una|Ana"});
    EXPECT_EQ(v.quoteText().text(), "Una");
    EXPECT_FALSE(editorOpen());

    // Opening again brings back what the viewer shows, not what was typed.
    tapViewer("edit");
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(field("editorQuote").text(), "Una");
    // The fields were hidden on closing, so opening has to show them again along with the editor.
    EXPECT_TRUE(field("editorQuote").visible());
}

TEST_F(Editor, AQuoteBoxOfBlanksIsNoQuote) {
    openOwn({"Una|Ana"});
    tapViewer("edit");
    tapEditor("newBttn");
    // After newBttn the remembered quote is empty, so comparing the raw text would see a change
    // and store an entry with an author but no quote.
    write("  \n ", "Ana");
    tapEditor("doneBttn");
    EXPECT_EQ(own().entries(), (std::vector<std::string>{"Una|Ana"}));
    EXPECT_EQ(message(), "");
}

// What is stored goes back into the fields, so a second CONFIRMAR finds nothing changed.
TEST_F(Editor, TheFieldsHoldTheCleanedTextsOnceStored) {
    openOwn({"Una|Ana"});
    tapViewer("edit");
    tapEditor("newBttn");
    write("  Paso a | paso ", " Luis ");
    tapEditor("doneBttn");
    EXPECT_EQ(own().entries(), (std::vector<std::string>{"Una|Ana", "Paso a ¦ paso|Luis"}));
    EXPECT_EQ(field("editorQuote").text(), "Paso a ¦ paso");
    EXPECT_EQ(field("editorAuthor").text(), "Luis");
    EXPECT_EQ(message(), "Frase añadida");
    host_->advance(2500);
    tapEditor("doneBttn");
    EXPECT_FALSE(alertOpen());
}

// A long quote shrinks to fit; the short one written next is fitted afresh, at the usual size.
TEST_F(Editor, ANewTextStartsFromTheBaseSize) {
    std::string longQuote;
    // size() counts bytes, not letters, and whole sentences are added, so the text ends a little
    // above 3300.
    while (longQuote.size() < 3300)
        longQuote += "Cada día es una nueva oportunidad para cambiar tu vida. ";
    QuoteViewer& v = openOwn({longQuote + "|Ana"});
    // Without this the last check would pass even if sizes were never reset, because the long
    // quote would have been at the usual size already.
    ASSERT_LT(v.quoteText().fontSize(), session().quoteSize);
    tapViewer("edit");
    tapEditor("newBttn");
    write("Una línea", "");
    tapEditor("doneBttn");
    EXPECT_EQ(v.quoteText().text(), "Una línea");
    EXPECT_EQ(v.quoteText().fontSize(), session().quoteSize);
}

// The pill is 300 by 56, dark with white text, under the button labels; it closes with the editor.
TEST_F(Editor, TheMessagePillBelongsToTheEditor) {
    openOwn({"Una|Ana"});
    tapViewer("edit");
    tapEditor("newBttn");
    write("Dos", "");
    tapEditor("doneBttn");
    ASSERT_EQ(message(), "Frase añadida");
    const auto editor =
        std::static_pointer_cast<engine::Group>(stage().overlay().findByName(kQuoteEditorName));
    // Takes the rounded rectangle inside a visible group of the editor, so the message must still
    // be showing when this runs.
    std::shared_ptr<engine::RoundedRect> pill;
    for (const auto& child : editor->children()) {
        if (auto g = std::dynamic_pointer_cast<engine::Group>(child); g && g->visible())
            for (const auto& k : g->children())
                if (auto r = std::dynamic_pointer_cast<engine::RoundedRect>(k)) pill = r;
    }
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->size(), (engine::Size{300, 56}));
    EXPECT_EQ(pill->fill(), engine::Paint(engine::Color(0.13)));
    // The labels end 10 + 6.5 = 16.5 below the button, which puts the top of the pill 46.5 below
    // it, give or take 1. The 2.0 keeps the half that an integer division would drop.
    const double labelsBottom = editorNode("newBttn")->contentBounds().yMax() + 10 + 13 / 2.0;
    EXPECT_NEAR(pill->contentBounds().y, labelsBottom + 30, 1);
    tapEditor("dismissBttn");
    // The pill may keep its own visible flag when the editor hides around it; what matters is that
    // the two are not both showing.
    EXPECT_FALSE(pill->parent()->visible() && editorOpen());
    // Opened again without the 2500 ms wait used elsewhere, so closing must have ended the
    // message, not its running out.
    tapViewer("edit");
    EXPECT_EQ(message(), "") << "a message does not come back with the editor";
}

TEST_F(Editor, DeletingLeavesTheViewerOnTheFollowingOrTheNewLastEntry) {
    struct Case {
        int steps;  // taps on next before editing
        std::vector<std::string> left;
        std::string shown, counter;
    };
    // With one tap on next, "Dos" at 2 is deleted and "Tres" moves into its place: "2/2". With two
    // taps the last entry goes and the viewer falls back to "Dos". With none, "Dos" becomes the
    // first: "1/2".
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
        // The field is emptied, not filled with the entry that the viewer now shows.
        EXPECT_EQ(field("editorQuote").text(), "");
        EXPECT_TRUE(editorOpen());
        EXPECT_EQ(message(), "Frase removida");
        // The editor is closed and the viewer left, so that the next round opens both afresh on
        // its own three entries.
        tapEditor("dismissBttn");
        scenes().gotoScene(std::string(scene::home), {0});
        host_->advance(400);
    }
}

TEST_F(Editor, DeletingTheOnlyEntryShowsTheWelcomeEntryAndANewQuoteIsAdded) {
    QuoteViewer& v = openOwn({"Una|Ana"});
    tapViewer("edit");
    tapEditor("deleteBttn");
    // Discarding keeps the entry and the editor, as the second tap on deleteBttn shows.
    answer("¿Estás segur@?", "DESCARTAR");
    EXPECT_EQ(own().count(), 1);
    tapEditor("deleteBttn");
    answer("¿Estás segur@?", "SÍ");
    EXPECT_EQ(own().count(), 0);
    EXPECT_EQ(normaliseBreaks(v.quoteText().text()), welcomeQuote());
    EXPECT_EQ(counter(), "0/0");
    // The welcome text now on show is not an entry, so there is nothing to delete and no question
    // is asked.
    tapEditor("deleteBttn");
    EXPECT_FALSE(alertOpen());

    write("Otra", "");
    tapEditor("doneBttn");
    // The separator is stored even when the author is empty.
    EXPECT_EQ(own().entries(), std::vector<std::string>{"Otra|"});
    EXPECT_EQ(counter(), "1/1");
}

// With the phone refusing to write myQuotes.json, nothing is told as done: an alert says the change
// was not saved, the list and the viewer stay as the file has them, and the editor keeps what was typed.
TEST_F(Editor, AChangeThatCouldNotBeWrittenIsNotShownAsDone) {
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        // The steps run later, inside the loop, while the file is refused; they reach the fixture
        // through the capture by reference.
        std::function<void()> change;
        std::string alert, fieldAfter, counterAfter;
    };
    for (const Case& c : std::vector<Case>{
             {"add",
              {"Una|Ana"},
              [&] {
                  tapEditor("newBttn");
                  write("Nueva", "Luis");
                  tapEditor("doneBttn");
              },
              "No se pudo guardar la frase.",
              "Nueva",
              "1/1"},
             {"update",
              {"Una|Ana"},
              [&] {
                  write("Cambiada", "Ana");
                  tapEditor("doneBttn");
                  answer("Actualización", "SÍ");
              },
              "No se pudo guardar la frase.",
              "Cambiada",
              "1/1"},
             {"delete",
              {"Una|Ana", "Dos|"},
              [&] {
                  tapEditor("deleteBttn");
                  answer("¿Estás segur@?", "SÍ");
              },
              "No se pudo eliminar la frase.",
              "Una",
              "1/2"},
         }) {
        QuoteViewer& v = openOwn(c.entries);
        // Read after openOwn has written its entries and before the refused change, so the later
        // comparison shows whether the file was touched.
        const std::optional<std::string> onDisk =
            phone_.phone().files().read("myQuotes.json", engine::BaseDirectory::ApplicationSupport);
        tapViewer("edit");
        // Refused only around the change itself: openOwn writes the same file, in this round and
        // in the next.
        phone_.phone().files().refusedWrites = {"myQuotes.json"};
        c.change();
        phone_.phone().files().refusedWrites.clear();

        const auto alerts = engine::openAlerts(stage());
        // Exactly one: in the update and delete cases the question must have gone before the error
        // appears.
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        EXPECT_EQ(alerts.back()->title(), "Error") << c.what;
        EXPECT_EQ(alerts.back()->message(), c.alert) << c.what;
        EXPECT_EQ(alerts.back()->buttons(), std::vector<std::string>{"Ok"}) << c.what;
        EXPECT_EQ(message(), "") << c.what;
        answer("Error", "Ok");

        EXPECT_EQ(own().entries(), c.entries) << c.what;
        EXPECT_EQ(phone_.phone().files().read("myQuotes.json", engine::BaseDirectory::ApplicationSupport),
                  onDisk)
            << c.what;
        // All three cases start on "Una", and a failed change must leave it on show, even the
        // deletion, which would otherwise have moved on to "Dos".
        EXPECT_EQ(v.quoteText().text(), "Una") << c.what;
        EXPECT_EQ(counter(), c.counterAfter) << c.what;
        EXPECT_TRUE(editorOpen()) << c.what;
        EXPECT_EQ(field("editorQuote").text(), c.fieldAfter) << c.what;
        // The editor goes first because it keeps the back key from the viewer while it is open.
        tapEditor("closeWindow");
        host_->pressKey("back");
        host_->advance(400);
    }

    // Once the phone takes the file again, the kept text is added with one more tap.
    openOwn({"Una|Ana"});
    tapViewer("edit");
    tapEditor("newBttn");
    write("Nueva", "Luis");
    phone_.phone().files().refusedWrites = {"myQuotes.json"};
    tapEditor("doneBttn");
    phone_.phone().files().refusedWrites.clear();
    answer("Error", "Ok");
    // This works because the refused add left the remembered texts empty. Had they been taken over
    // from the fields, the second tap would find nothing changed and add nothing.
    tapEditor("doneBttn");
    EXPECT_EQ(own().entries(), (std::vector<std::string>{"Una|Ana", "Nueva|Luis"}));
    EXPECT_EQ(message(), "Frase añadida");
}

TEST_F(Editor, ADatabaseQuoteChangesOnlyOnScreen) {
    // The own list gets an entry although a database quote is edited: it shows that the list stays
    // as it was, and its texts serve for the match at the end.
    openOwn({"Una|Ana"});
    session().viewingOwnQuotes = false;
    // openOwn left the viewer on the own quotes, so the test goes home before it opens the
    // database list.
    scenes().gotoScene(std::string(scene::home), {0});
    host_->advance(400);
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    const std::string counterBefore = counter();
    tapViewer("edit");
    // The delete button is dimmed but can still be tapped, so the tap itself must also be ignored.
    EXPECT_LT(editorNode("deleteBttn")->alpha(), 1);
    tapEditor("deleteBttn");
    EXPECT_FALSE(alertOpen());

    write("Cambiada", "Yo");
    // A database quote has no entry to overwrite, so the change goes to the viewer without a
    // question and the editor closes at once.
    tapEditor("doneBttn");
    EXPECT_FALSE(alertOpen());
    EXPECT_EQ(v.quoteText().text(), "Cambiada");
    EXPECT_EQ(v.authorText().text(), "Yo");
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(own().entries(), std::vector<std::string>{"Una|Ana"});
    EXPECT_EQ(counter(), counterBefore);

    // Written exactly as an own quote, the editor stays open.
    tapViewer("edit");
    // The same texts as the entry stored at the start. The viewer takes them as it took
    // "Cambiada"; the difference is that the editor does not close.
    write("Una", "Ana");
    tapEditor("doneBttn");
    EXPECT_EQ(v.quoteText().text(), "Una");
    EXPECT_TRUE(editorOpen());
}

}  // namespace
}  // namespace brioluz
