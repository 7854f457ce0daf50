/*
 * Lets the user change the quote and author shown in the viewer, add them to their own quotes, or
 * delete one of those. One editor is built in the stage's overlay at the first request and found
 * there by name afterwards; each request binds it again to the caller's viewer. Texts travel from
 * the viewer's nodes into two native fields and a remembered pair, and a confirm compares fields
 * with pair to choose what to do. Adding, updating and deleting change the stored list first, and
 * the viewer follows only if that worked. Closing merely hides the editor, so late callbacks have
 * to check its state.
 */
#include "screens/viewer/QuoteEditor.h"

#include <memory>
#include <string>

#include "content/Text.h"
#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/native/Keyboard.h"
#include "engine/native/TextBox.h"
#include "engine/native/TextField.h"
#include "look/Typography.h"
#include "model/EditorRules.h"
#include "widgets/Press.h"
#include "widgets/Toast.h"

namespace brioluz {

namespace {

constexpr double kButtonSide = 60;
constexpr double kQuoteBoxHeight = 150;
constexpr double kQuoteBoxDrop = 60;  // from the safe top to the box's top edge
constexpr double kAuthorHeight = 55;
constexpr double kFieldInset = 20;  // each native field is this much smaller than its white backing
// The wait between dropping the keyboard and reading the fields in onConfirm.
constexpr double kDecideDelayMs = 20;
constexpr double kDisabledAlpha = 0.4;
constexpr const char* kQuoteNotSaved = "No se pudo guardar la frase.";
constexpr const char* kQuoteNotRemoved = "No se pudo eliminar la frase.";
const ToastTiming kMessageTiming{300, 1500, 300};
const ToastLook kMessageLook{300, 56, engine::Color(0.13), engine::Color(1)};
constexpr double kLabelSize = 13;
const engine::Color kPlum = engine::Color::from255(65, 47, 67);

// Must be owned by a shared_ptr, since open, onConfirm, decide and onDelete take weak_from_this
// for callbacks that may run after the editor is gone.
class QuoteEditor : public engine::Group {
  public:
    explicit QuoteEditor(AppContext& ctx) : ctx_(ctx) {}

    // Runs once per editor and before the first updateTexts, which uses the cover, the fields and
    // the centre made here.
    void build(const EditorPlace& place);
    // Binds the viewer's texts, fills both fields from them and shows the editor.
    void updateTexts(const EditorPlace& place);

  private:
    engine::Runtime& rt() { return ctx_.runtime; }
    void applyTheme();
    void bind(const EditorPlace& place);
    void open();
    void close();
    void dropKeyboard() { engine::setKeyboardFocus(rt(), nullptr); }
    void addButton(const std::string& icon, const std::string& label, double x, double y,
                   std::function<void()> action);
    void showMessage(const std::string& text);
    // The own-quotes file could not be written: the list and the viewer are as they were, and the
    // fields keep what the user typed.
    void showNotSaved(const char* message);
    // Read afresh at each use, because the same editor serves both own quotes and the others.
    bool ownMode() const { return ctx_.session.viewingOwnQuotes; }
    OwnQuotes& list() { return ctx_.session.ownQuotes; }

    void onCreate();
    void onConfirm();
    // Second half of onConfirm, run once the keyboard is away.
    void decide();
    void onDelete();
    void deleteShown();
    // Writes the texts into the viewer and lets it place them again.
    void apply(const std::string& quote, const std::string& author);
    void remember(std::string quote, std::string author);
    // The texts as they were stored (trimmed, "|" written as "¦") go back into the fields and are
    // remembered, so the fields and the remembered texts agree.
    void store(const std::string& quote, const std::string& author);

    AppContext& ctx_;
    // The viewer's text nodes and callbacks from the latest request, except centreX, which build
    // replaces with the centre of the safe area.
    EditorPlace place_;
    std::shared_ptr<engine::RectShape> cover_;
    std::shared_ptr<engine::TextBox> quoteBox_;
    std::shared_ptr<engine::TextField> authorField_;
    // Kept apart from the other buttons because updateTexts dims them when the viewer is not on
    // own quotes.
    engine::NodePtr deleteButton_, deleteLabel_;
    std::unique_ptr<Toast> message_;
    double messageY_ = 0;
    // What the fields held when last filled, stored or cleared. A confirm tells by them whether
    // the user changed anything, and a delete is judged by the remembered quote.
    std::string rememberedQuote_, rememberedAuthor_;
    // Gates the button presses and the delayed confirm, as a closed editor still exists.
    bool isOpen_ = false;
    // Handle of the entry pushed by open; close needs it to take that same entry off the stack.
    OverlayStack::Handle overlay_ = 0;
};

void QuoteEditor::build(const EditorPlace& place) {
    const engine::Stage& stage = rt().stage();
    const double left = place.centreX - place.width / 2, top = place.centreY - place.height / 2;
    const double safeWidth = place.width - stage.safeLeft() - stage.safeRight();
    const double safeTop = top + stage.safeTop();
    // Centre of the safe area, not of the screen. With a width of 800 from 0, a left inset of 50
    // and none on the right, safeWidth is 750 and x is 425 instead of 400.
    const double x = left + stage.safeLeft() + safeWidth / 2;
    const double fieldWidth = safeWidth - 40;

    // Covers the full place, insets included, and is created first so that everything after it
    // lies above it.
    cover_ = engine::newRect(this, place.centreX, place.centreY, place.width, place.height);
    // A touch anywhere outside the fields puts the keyboard away; none reaches the viewer.
    cover_->onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) dropKeyboard();
        return true;
    };
    cover_->onTap = [](const engine::TapEvent&) { return true; };

    // Everything below is stacked from here. With safeTop 0 the quote box is centred at 135 and
    // spans 60 to 210, the author field is centred at 262.5, the buttons at 350 and their labels
    // at 390.
    const double boxY = safeTop + kQuoteBoxDrop + kQuoteBoxHeight / 2;
    engine::newText(this, {.text = "Personaliza tu frase",
                           .x = x,
                           .y = safeTop + kQuoteBoxDrop / 2,
                           .font = "Roboto-Italic.ttf",
                           .fontSize = 22,
                           .align = engine::TextAlign::Center,
                           .color = engine::Color(1)});

    engine::newRoundedRect(this, x, boxY, fieldWidth, kQuoteBoxHeight, 8)->setFillColor(engine::Color(1));
    // The native field is 20 smaller than its backing in both directions, which leaves a white
    // margin of 10 on each side.
    quoteBox_ = engine::newTextBox(rt(), x, boxY, fieldWidth - kFieldInset, kQuoteBoxHeight - kFieldInset);
    quoteBox_->setName("editorQuote");
    quoteBox_->setPlaceholder("Comienza a escribir tu frase...");
    quoteBox_->setFont(std::string(fonts::kMedText), 25);
    quoteBox_->setTextColor(kPlum);
    quoteBox_->setHasBackground(false);

    const double boxTop = boxY - kQuoteBoxHeight / 2;
    // Right-aligned with the quote box and centred in the strip above it; that strip is 60 high,
    // exactly the icon's side.
    if (auto icon =
            engine::newPicture(this, "assets/icon-font/closeWindow.png", x + fieldWidth / 2 - kButtonSide / 2,
                               (safeTop + boxTop) / 2, kButtonSide, kButtonSide)) {
        icon->setName("closeWindow");
        makePressable(rt().touches(), *icon,
                      {.abandonDistance = kButtonSide,
                       .accepts = [this] { return isOpen_; },
                       .onPress = {},
                       .onRelease = [this](const engine::TouchEvent&) { close(); }});
    }

    const double authorY = boxY + kQuoteBoxHeight / 2 + 25 + kAuthorHeight / 2;
    engine::newRoundedRect(this, x, authorY, fieldWidth, kAuthorHeight, 8)->setFillColor(engine::Color(1));
    authorField_ = engine::newTextField(rt(), x, authorY, fieldWidth - kFieldInset, kAuthorHeight);
    authorField_->setName("editorAuthor");
    authorField_->setPlaceholder("Escribe el nombre del autor...");
    authorField_->setFont(std::string(fonts::kMedText), 25);
    authorField_->setTextColor(kPlum);
    authorField_->setAlign(engine::TextAlign::Center);
    authorField_->setHasBackground(false);
    authorField_->setReturnKey(engine::ReturnKey::Done);
    // The Done key only puts the keyboard away; nothing is stored until CONFIRMAR.
    authorField_->listener = [this](const engine::EditEvent& e) {
        if (e.phase == engine::EditPhase::Submitted) dropKeyboard();
    };

    const double buttonY = authorY + kAuthorHeight / 2 + 30 + kButtonSide / 2;
    const double gap = buttonGap(safeWidth);
    // Centres the row of four on x. With a gap of 20 the row is 300 wide, so the centres lie at x
    // - 120, x - 40, x + 40 and x + 120.
    const double firstX = x - (4 * kButtonSide + 3 * gap) / 2 + kButtonSide / 2;
    addButton("newBttn", "CREAR", firstX, buttonY, [this] { onCreate(); });
    addButton("doneBttn", "CONFIRMAR", firstX + (kButtonSide + gap), buttonY, [this] { onConfirm(); });
    addButton("deleteBttn", "ELIMINAR", firstX + 2 * (kButtonSide + gap), buttonY, [this] { onDelete(); });
    deleteButton_ = children()[numChildren() - 2];
    deleteLabel_ = children().back();
    addButton("dismissBttn", "DESCARTAR", firstX + 3 * (kButtonSide + gap), buttonY, [this] { close(); });

    // The pill belongs to the editor: it goes when the editor closes and never lies over the viewer.
    message_ = std::make_unique<Toast>(rt(), *this, ctx_.c, kMessageLook);
    const double labelsBottom = buttonY + kButtonSide / 2 + 10 + kLabelSize / 2;
    // 30 below the lower edge of the button labels, so the message does not cover them.
    messageY_ = labelsBottom + 30;
    // Messages are centred here. bind carries this value over each new place, whose own centreX is
    // the uncorrected one.
    place_.centreX = x;
}

// Adds the button first and its label second, also when the picture is missing; build relies on
// that order to find the delete pair.
void QuoteEditor::addButton(const std::string& icon, const std::string& label, double x, double y,
                            std::function<void()> action) {
    auto button =
        engine::newPicture(this, "assets/icon-font/" + icon + ".png", x, y, kButtonSide, kButtonSide);
    if (!button) {
        // The row keeps its places without the picture, so each label stays under its slot.
        engine::newRect(this, x, y, kButtonSide, kButtonSide)->setFillColor(engine::Color(1, 0.3));
    } else {
        button->setName(icon);
        makePressable(rt().touches(), *button,
                      {.abandonDistance = kButtonSide,
                       .accepts = [this] { return isOpen_; },
                       .onPress = {},
                       .onRelease = [action = std::move(action)](const engine::TouchEvent&) { action(); }});
    }
    engine::newText(this, {.text = label,
                           .x = x,
                           .y = y + kButtonSide / 2 + 10,
                           .font = std::string(fonts::kRegText),
                           .fontSize = kLabelSize,
                           .align = engine::TextAlign::Center,
                           .color = engine::Color(1)});
}

// Repeated at every showing, because the editor outlives a change of theme. The dark colour is a
// copy, so lowering its alpha leaves the shared theme as it is.
void QuoteEditor::applyTheme() {
    engine::Color dark = ctx_.c.themeDark;
    dark.a = 0.85;
    cover_->setFill(engine::LinearGradient{ctx_.c.themeLight, dark, engine::GradientDirection::Down});
}

// Takes over the new viewer but keeps the centre computed by build. A missing text node counts as
// an empty text, and the remembered pair starts equal to the fields.
void QuoteEditor::bind(const EditorPlace& place) {
    const double x = place_.centreX;
    place_ = place;
    place_.centreX = x;
    const std::string quote = place.quote ? place.quote->text() : std::string();
    const std::string author = place.author ? place.author->text() : std::string();
    quoteBox_->setText(quote);
    authorField_->setText(author);
    remember(quote, author);
}

void QuoteEditor::updateTexts(const EditorPlace& place) {
    applyTheme();
    bind(place);
    // Only the look changes here: at 0.4 the button still takes presses, and canDelete in onDelete
    // decides whether they do anything.
    const double alpha = ownMode() ? 1 : kDisabledAlpha;
    if (deleteButton_) deleteButton_->setAlpha(alpha);
    if (deleteLabel_) deleteLabel_->setAlpha(alpha);
    open();
}

void QuoteEditor::open() {
    setVisible(true);
    // The native fields are created on the runtime and not as children of this group, so they are
    // shown, and in close hidden, one by one.
    quoteBox_->setVisible(true);
    authorField_->setVisible(true);
    isOpen_ = true;
    // The back key leaves the editor (and the viewer under it) as they are.
    std::weak_ptr<Node> weak = weak_from_this();
    // The handle must be kept until close. The callback holds a weak pointer because the stack
    // could call it after the editor is destroyed.
    overlay_ = ctx_.overlays.push(
        ctx_.scenes().currentName(),
        [weak, this] {
            if (weak.lock()) close();
        },
        BackKey::LeavesOpen);
}

// Discards by hiding: the typed texts stay in the fields until the next updateTexts overwrites
// them. Clearing isOpen_ also stops a confirm still waiting on its timer.
void QuoteEditor::close() {
    dropKeyboard();
    message_->cancel();
    setVisible(false);
    quoteBox_->setVisible(false);
    authorField_->setVisible(false);
    isOpen_ = false;
    ctx_.overlays.remove(overlay_);
}

void QuoteEditor::showMessage(const std::string& text) {
    message_->show(text, place_.centreX, messageY_, kMessageTiming);
}

void QuoteEditor::showNotSaved(const char* message) {
    engine::showAlert(rt(), "Error", message, {"Ok"});
}

void QuoteEditor::store(const std::string& quote, const std::string& author) {
    quoteBox_->setText(quote);
    authorField_->setText(author);
    remember(quote, author);
}

void QuoteEditor::remember(std::string quote, std::string author) {
    rememberedQuote_ = std::move(quote);
    rememberedAuthor_ = std::move(author);
}

// Changes only what the viewer shows, not the stored list. fitQuote comes last because it has to
// place the new texts.
void QuoteEditor::apply(const std::string& quote, const std::string& author) {
    if (place_.quote) place_.quote->setText(quote);
    if (place_.author) place_.author->setText(author);
    if (place_.viewer.fitQuote) place_.viewer.fitQuote();
}

// Starts a blank quote inside the editor. The remembered pair is emptied too, so the next confirm
// compares against nothing instead of the quote that was shown; the viewer keeps its quote
// meanwhile.
void QuoteEditor::onCreate() {
    quoteBox_->setText("");
    authorField_->setText("");
    remember("", "");
    dropKeyboard();
}

void QuoteEditor::onConfirm() {
    dropKeyboard();
    // The keyboard's last word lands in the field before the texts are read.
    std::weak_ptr<Node> weak = weak_from_this();
    // The editor may be closed or destroyed during the wait, so both are checked before the fields
    // are read.
    rt().timers().start(kDecideDelayMs, [weak, this] {
        if (weak.lock() && isOpen_) decide();
    });
}

// Falls back to 1, the first position, when the viewer gives no way to ask.
int viewerPosition(const ViewerCalls& viewer) {
    return viewer.getQuotePosition ? viewer.getQuotePosition() : 1;
}

void QuoteEditor::decide() {
    // Judged on the raw field texts; the trimmed pieces are made only once there is something to
    // do.
    const ConfirmStep step =
        confirmStep({quoteBox_->text(), authorField_->text(), rememberedQuote_, rememberedAuthor_}, ownMode(),
                    list().count());
    if (step == ConfirmStep::Nothing) return;
    const std::string q = entryPiece(quoteBox_->text()), a = entryPiece(authorField_->text());
    const std::string entry = makeEntry(q, a);
    switch (step) {
        case ConfirmStep::Add:
            // The list comes first: on failure neither the viewer nor the fields have been
            // touched, and the user can try again.
            if (!list().add(entry)) return showNotSaved(kQuoteNotSaved);
            apply(q, a);
            store(q, a);
            // Called after the add, so the count already includes the new quote, which ToLast
            // makes the current one.
            if (place_.viewer.changeCount) place_.viewer.changeCount(list().count(), PositionMove::ToLast);
            showMessage("Frase añadida");
            return;
        case ConfirmStep::AskUpdate: {
            // The position and the texts are fixed before the question is asked, so the answer
            // applies to what was on screen at the confirm, whatever changes while the alert is
            // up.
            const int position = viewerPosition(place_.viewer);
            std::weak_ptr<Node> weak = weak_from_this();
            engine::showAlert(rt(), "Actualización",
                              "Si continúas se actualizará esta frase. Para crear una nueva toca 'CREAR'. "
                              "¿Deseas seguir?",
                              {"SÍ", "NO"}, [weak, this, q, a, entry, position](const engine::AlertEvent& e) {
                                  if (!weak.lock()) return;
                                  // Buttons count from 1 in the order given, so 1 is "SÍ".
                                  if (e.clicked(1)) {
                                      // Left open with the typed text, to try again or discard.
                                      if (!list().update(position, entry))
                                          return showNotSaved(kQuoteNotSaved);
                                      apply(q, a);
                                      store(q, a);
                                      showMessage("Frase actualizada");
                                  }
                                  // Reached after "NO" as well, which leaves list and viewer
                                  // unchanged; only a failed update returns earlier and stays
                                  // open.
                                  close();
                                  list().save();
                              });
            return;
        }
        case ConfirmStep::ApplyShown:
            // The viewer takes the texts, but no own quote is added or updated in this case.
            apply(q, a);
            // A database quote written exactly as an own quote keeps the editor open, as it always has.
            if (!list().find(entry)) {
                showMessage("Frase actualizada");
                close();
                // The list may not have been loaded yet when the quote came from elsewhere, and
                // then it is not saved.
                if (list().loaded()) list().save();
            }
            return;
        case ConfirmStep::Nothing:
            return;
    }
}

void QuoteEditor::onDelete() {
    // Asks about the remembered quote, so text typed since then does not matter.
    if (!canDelete(rememberedQuote_, ownMode(), list().count())) return;
    std::weak_ptr<Node> weak = weak_from_this();
    engine::showAlert(rt(), "¿Estás segur@?", "Eliminarás esta frase de tu colección MIS FRASES.",
                      {"SÍ", "DESCARTAR"}, [weak, this](const engine::AlertEvent& e) {
                          // Nothing is removed unless the first button, "SÍ", was pressed and the
                          // editor still exists.
                          if (weak.lock() && e.clicked(1)) deleteShown();
                      });
}

void QuoteEditor::deleteShown() {
    // Must be read before the removal, because afterDelete works from the old count.
    const int countBefore = list().count();
    const int position = viewerPosition(place_.viewer);
    // A failed removal returns with the fields, the viewer and the remembered pair unchanged.
    if (!list().remove(position)) return showNotSaved(kQuoteNotRemoved);
    quoteBox_->setText("");
    authorField_->setText("");
    remember("", "");
    const AfterDelete after = afterDelete(countBefore, position);
    // Positions start at 1, so 0 means no own quote is left to show and the built-in first quote
    // takes its place. An entry that cannot be read shows as empty texts.
    const OwnQuote shown =
        after.shown > 0 ? list().read(after.shown).value_or(OwnQuote{}) : readEntry(myFirstQuote);
    if (place_.quote) place_.quote->setText(shown.text);
    if (place_.author) place_.author->setText(shown.author);
    showMessage("Frase removida");
    // The viewer gets the count after the removal, and either keeps its position or steps back by
    // one.
    if (place_.viewer.changeCount)
        place_.viewer.changeCount(list().count(),
                                  after.stepAfter ? PositionMove::Stay : PositionMove::BackOne);
    // Runs after the texts and the position are both in place, which is why the texts above are
    // set directly and not through apply.
    if (place_.viewer.fitQuote) place_.viewer.fitQuote();
    list().save();
}

}  // namespace

void showEditQuote(AppContext& ctx, const EditorPlace& place) {
    engine::Group& overlay = ctx.runtime.stage().overlay();
    // Gives null when there is no such node or it is of another type; both lead to a new editor.
    auto editor = std::dynamic_pointer_cast<QuoteEditor>(overlay.findByName(kQuoteEditorName));
    if (!editor) {
        editor = std::make_shared<QuoteEditor>(ctx);
        editor->setName(std::string(kQuoteEditorName));
        overlay.insert(editor);
        editor->build(place);
    }
    // Runs for a new and a reused editor alike, so texts, theme and callbacks come from this
    // request and not an earlier one.
    editor->updateTexts(place);
}

}  // namespace brioluz
