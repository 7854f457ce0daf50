/*
 * Runs the app bar's text field and keeps its text between showings. buildUnderline() comes first,
 * since createField() hides the icon made there when there is remembered text. From then on the
 * field's edit events drive the icon, the keyboard flag and the two callbacks. remove() drops the
 * nodes but leaves the remembered text for the next createField().
 */
#include "screens/search/SearchField.h"

#include "content/Text.h"
#include "engine/native/Keyboard.h"
#include "look/Typography.h"
#include "widgets/BarLayout.h"

namespace brioluz {

namespace {
constexpr double kEditEchoMs = 10;

constexpr double kFieldLeft = 2 * fonts::kHorizPadd + fonts::kFontSizeIconAppBar;  // 86
constexpr double kFieldRightRoom = 173;
constexpr double kUnderlineDrop = 19, kUnderlineWidth = 2.5;
constexpr double kSearchIconSize = 48, kSearchIconInset = 24;
}  // namespace

SearchField::~SearchField() {
    remove();
}

void SearchField::buildUnderline(engine::Group& layer, double band) {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double centreY = screen.top + band + fonts::kToolBarHeight / 2;
    const double left = screen.left + kFieldLeft;
    // On a screen 600 wide starting at 0, the line runs from 86 to 86 + 600 - 173 = 513.
    const double right = left + screen.width - kFieldRightRoom;
    underline_ = engine::newLine(&layer, left, centreY + kUnderlineDrop, right, centreY + kUnderlineDrop);
    underline_->setStrokeWidth(kUnderlineWidth);
    searchIcon_ = engine::newPicture(&layer, "assets/icon-font/search.png", right - kSearchIconInset, centreY,
                                     kSearchIconSize, kSearchIconSize);
    if (searchIcon_) searchIcon_->setAlpha(0.8);
}

void SearchField::createField(double band) {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double width = screen.width - kFieldRightRoom;
    field_ = engine::newTextField(ctx_.runtime, screen.left + kFieldLeft + width / 2,
                                  screen.top + band + fonts::kToolBarHeight / 2, width);
    field_->setName("searchField");
    field_->setFont(std::string(fonts::kRegText), fonts::kFontSizeBody1 + 6);
    // The height depends on the font, so the frame is set again once the font is known.
    field_->setFrame(field_->x(), field_->y(), width, field_->fontLineHeight());
    field_->setTextColor(engine::Color(1));
    field_->setHasBackground(false);
    field_->setPlaceholder("Buscar");
    field_->setReturnKey(engine::ReturnKey::Search);
    field_->setText(rememberedText_);
    field_->setVisible(false);
    if (searchIcon_ && !rememberedText_.empty()) searchIcon_->setVisible(false);

    field_->listener = [this](const engine::EditEvent& e) {
        engine::Timers& timers = ctx_.runtime.timers();
        switch (e.phase) {
            case engine::EditPhase::Began:
                keyboardClosed_ = false;
                if (searchIcon_) searchIcon_->setVisible(false);
                if (onEditBegan) onEditBegan();
                break;
            case engine::EditPhase::Editing:
                // The text is read 10 ms after the event. The field may have been removed by then,
                // hence the check.
                timers.start(kEditEchoMs, [this] {
                    if (field_) rememberedText_ = trim(field_->text());
                });
                break;
            case engine::EditPhase::Submitted:
                // Closed before the callback, so the handler already finds keyboardClosed() true.
                closeKeyboard();
                if (onSubmitted) onSubmitted();
                break;
            case engine::EditPhase::Ended:
                engine::setKeyboardFocus(ctx_.runtime, nullptr);
                // The icon comes back if the text is empty after trimming; a field holding just
                // spaces counts as empty.
                timers.start(kEditEchoMs, [this] {
                    if (field_ && searchIcon_ && trim(field_->text()).empty()) searchIcon_->setVisible(true);
                });
                break;
        }
    };
}

void SearchField::showField() {
    if (field_) field_->setVisible(true);
}

void SearchField::remove() {
    underline_.reset();
    searchIcon_.reset();
    if (!field_) return;
    if (field_->focused()) engine::setKeyboardFocus(ctx_.runtime, nullptr);
    // The listener holds `this`, so it is cut before the node is let go.
    field_->listener = nullptr;
    field_->removeSelf();
    field_.reset();
}

void SearchField::closeKeyboard() {
    // The flag follows the Began event and this call; the Ended event leaves it as it is.
    keyboardClosed_ = true;
    engine::setKeyboardFocus(ctx_.runtime, nullptr);
}

// Without a field, this gives the text remembered last. The result refers to the member itself, so
// later typing changes what the caller sees; copy it to keep it.
const std::string& SearchField::takeText() {
    if (field_) rememberedText_ = trim(field_->text());
    return rememberedText_;
}

void SearchField::showIcon() {
    if (searchIcon_) searchIcon_->setVisible(true);
}

void SearchField::recolour() {
    if (underline_) underline_->setColor(ctx_.c.theme().rayita);
}

}  // namespace brioluz
