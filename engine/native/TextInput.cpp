/*
 * Implements the shared behaviour of the one-line field and the multi-line box: editing, caret,
 * focus, touch and layout. An edit changes buffer_, then edited restarts the blink, runs relayout
 * and tells the listener, so the listener finds the display up to date. relayout rebuilds the
 * display from the stored state, and setters call it after changing a field. Focus requests go
 * through Keyboard, while focusChanged records the outcome. Caret geometry is read from the text
 * node's Pango layout, which must therefore hold the buffer's current text.
 */
#include "engine/native/TextInput.h"

#include <pango/pango.h>

#include <algorithm>

#include "engine/native/Keyboard.h"
#include "engine/native/NativeLayer.h"
#include "engine/native/TextBox.h"
#include "engine/native/TextField.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

constexpr double kBlinkMs = 500;

}  // namespace

// Children are inserted from back to front: touch area, background, underline, then the clipped
// group with placeholder, text and caret. The final relayout gives them their first sizes.
TextInput::TextInput(Runtime& runtime, bool multiline)
    : runtime_(runtime), multiline_(multiline), look_(platformLook(runtime.stage())) {
    setName(multiline ? "text box" : "text field");
    fontSize_ = look_.dp(17);
    touchArea_ = std::make_shared<RectShape>();
    touchArea_->setFill(NoFill{});
    touchArea_->onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    Group::insert(touchArea_);
    if (look_.ios()) {
        auto box = std::make_shared<RoundedRect>();
        box->setCornerRadius(look_.dp(5));
        box->setFillColor(Color(1));
        // The border is at least 1 / scale content units, one physical pixel, so it does not thin
        // out at small scales.
        box->setStroke({std::max(look_.dp(0.5), 1 / runtime.stage().scale()), Color::from255(199, 199, 204)});
        background_ = box;
    } else {
        auto line = std::make_shared<RectShape>();
        line->setFill(NoFill{});
        background_ = line;
    }
    Group::insert(background_);
    underline_ = std::make_shared<RectShape>();
    Group::insert(underline_);
    clipped_ = std::make_shared<Group>();
    Group::insert(clipped_);
    placeholderNode_ = std::make_shared<Text>();
    clipped_->insert(placeholderNode_);
    textNode_ = std::make_shared<Text>();
    clipped_->insert(textNode_);
    caretNode_ = std::make_shared<RectShape>();
    caretNode_->setName("caret");
    caretNode_->setAnchor(0, 0);
    caretNode_->setFillColor(look_.accent);
    caretNode_->setVisible(false);
    clipped_->insert(caretNode_);
    relayout();
}

TextInput::~TextInput() = default;

void TextInput::releaseResources() {
    // Going away with the focus: the keyboard goes down, without telling a listener that may be half gone.
    listener = nullptr;
    if (focused_) {
        // Uses find, not of, so that tearing down an input does not create a keyboard.
        if (Keyboard* k = Keyboard::find(runtime_.stage())) k->setFocus(nullptr);
    }
    if (blink_) runtime_.timers().cancel(blink_);
    blink_ = {};
    Group::releaseResources();
}

void TextInput::setFrame(double centerX, double centerY, double width, double height) {
    setPosition(centerX, centerY);
    // Sizes under one unit, zero and negative included, are raised to 1.
    width_ = std::max(1.0, width);
    height_ = std::max(1.0, height);
    relayout();
}

// Sets text from code: the caret goes to the end and the listener is not called. A one-line field
// turns line feeds into spaces.
void TextInput::setText(std::string text) {
    if (!multiline_) std::replace(text.begin(), text.end(), '\n', ' ');
    buffer_.set(std::move(text));
    relayout();
}

void TextInput::setPlaceholder(std::string p) {
    placeholder_ = std::move(p);
    relayout();
}

void TextInput::setFont(std::string font, double size) {
    font_ = std::move(font);
    fontSize_ = size;
    // Drops the cached line height before relayout, which would otherwise place the caret with the
    // old font's height.
    lineHeight_ = 0;
    relayout();
}

void TextInput::setTextColor(Color c) {
    textColor_ = c;
    relayout();
}

void TextInput::setAlign(TextAlign a) {
    align_ = a;
    relayout();
}

void TextInput::setHasBackground(bool b) {
    hasBackground_ = b;
    relayout();
}

// Measures a sample with an accented capital and a descender, then caches the height until the
// font changes.
double TextInput::fontLineHeight() const {
    if (lineHeight_ > 0) return lineHeight_;
    Text probe;
    probe.setFont(font_);
    probe.setFontSize(fontSize_);
    probe.setText("Ág");
    lineHeight_ = probe.height();
    return lineHeight_;
}

bool TextInput::focused() const {
    return focused_;
}

void TextInput::setFocus(bool focus) {
    Keyboard& k = Keyboard::of(runtime_);
    if (focus) {
        k.setFocus(this);
    } else if (focused_) {
        k.setFocus(nullptr);
    }
}

// focused_ is set first because restartBlink and relayout both read it. The listener is called
// last, once caret, underline and scroll match the new state.
void TextInput::focusChanged(bool focused) {
    focused_ = focused;
    if (focused) {
        restartBlink();
    } else {
        if (blink_) runtime_.timers().cancel(blink_);
        blink_ = {};
        caretNode_->setVisible(false);
    }
    relayout();
    notify(focused ? EditPhase::Began : EditPhase::Ended);
}

// Cancels the running timer before starting another, so a single one toggles the caret. The caret
// is shown at once and stays lit for a full 500 ms after each edit or move.
void TextInput::restartBlink() {
    if (blink_) runtime_.timers().cancel(blink_);
    blink_ = {};
    caretNode_->setVisible(focused_);
    if (!focused_) return;
    std::weak_ptr<Node> weak = weak_from_this();
    RectShape* caret = caretNode_.get();
    blink_ = runtime_.timers().start(
        kBlinkMs,
        [weak, caret] {
            // The raw caret pointer is used only while the lock succeeds, since the input owns
            // that node.
            if (auto self = weak.lock()) caret->setVisible(!caret->visible());
        },
        Timers::forever);
}

void TextInput::notify(EditPhase phase) {
    if (!listener) return;
    EditEvent e;
    e.phase = phase;
    e.text = buffer_.text;
    e.target = this;
    // Keeps the input alive if the listener removes it; the copied function lets the listener
    // replace itself during the call. The input must be owned by a shared_ptr, or shared_from_this
    // throws.
    auto keep = shared_from_this();
    auto l = listener;
    l(e);
}

// Runs after the buffer has changed, so the caller passes in the old text and caret it saved
// beforehand.
void TextInput::edited(std::string oldText, std::size_t oldCaret, std::string typed, std::size_t deleted) {
    restartBlink();
    relayout();
    if (!listener) return;
    EditEvent e;
    e.phase = EditPhase::Editing;
    e.text = buffer_.text;
    e.oldText = std::move(oldText);
    e.newCharacters = std::move(typed);
    e.numDeleted = deleted;
    // Finds where the change began, as a one-based character position. Typing "x" after the "a" of
    // "ab" gives min(1, 2 - 1) = 1, so position 2; backspacing the "c" of "abc" gives min(3, 2) =
    // 2, so position 3. The inner min stops the unsigned subtraction from wrapping.
    std::size_t from = std::min(oldCaret, buffer_.caret - std::min(buffer_.caret, e.newCharacters.size()));
    e.startPosition = characterCount(std::string_view(buffer_.text).substr(0, from)) + 1;
    e.target = this;
    auto keep = shared_from_this();
    auto l = listener;
    l(e);
}

bool TextInput::type(std::string_view characters) {
    if (!editable_) return false;
    std::string clean = validUtf8(characters);
    if (!multiline_) {
        std::replace(clean.begin(), clean.end(), '\n', ' ');
        std::replace(clean.begin(), clean.end(), '\r', ' ');
    }
    // Input made up only of invalid bytes ends here, with no edit and no event.
    if (clean.empty()) return false;
    std::string old = buffer_.text;
    std::size_t oldCaret = buffer_.caret;
    buffer_.insert(clean);
    edited(std::move(old), oldCaret, clean, 0);
    return true;
}

bool TextInput::removeCharacter(bool forward) {
    if (!editable_) return false;
    std::string old = buffer_.text;
    std::size_t oldCaret = buffer_.caret;
    // At the start or end of the text there is nothing to remove, so no event is sent.
    if (!(forward ? buffer_.deleteForward() : buffer_.backspace())) return false;
    edited(std::move(old), oldCaret, "", 1);
    return true;
}

// In a box the new line goes through type and is reported as an edit; a field only reports
// Submitted, leaving text and focus alone.
void TextInput::pressReturn() {
    if (multiline_) {
        type("\n");
    } else {
        notify(EditPhase::Submitted);
    }
}

bool TextInput::moveCaret(std::string_view where) {
    std::size_t before = buffer_.caret;
    if (where == "left") {
        buffer_.left();
    } else if (where == "right") {
        buffer_.right();
    } else if (where == "home") {
        buffer_.home();
    } else if (where == "end") {
        buffer_.end();
    } else if ((where == "up" || where == "down") && multiline_) {
        Rect c = caretInText();
        // Aims at the middle of the neighbouring line: with the caret at y 20 and height 20, up
        // probes 10 and down probes 50. A probe above the text goes to its start, one below it to
        // its end.
        double y = where == "up" ? c.y - c.height / 2 : c.y + c.height * 1.5;
        if (y < 0) {
            buffer_.home();
        } else if (y > textNode_->height()) {
            buffer_.end();
        } else {
            int index = 0, trailing = 0;
            pango_layout_xy_to_index(textNode_->layout().pango(), static_cast<int>(c.x * PANGO_SCALE),
                                     static_cast<int>(y * PANGO_SCALE), &index, &trailing);
            buffer_.placeCaret(static_cast<std::size_t>(index));
            // Pango returns the character hit and, in trailing, whether its far half was hit; with
            // trailing 1 the caret steps past that character.
            for (int i = 0; i < trailing; ++i)
                buffer_.right();
        }
    } else {
        return false;
    }
    restartBlink();
    relayout();
    // False also covers a known move that changed nothing, such as "left" at the start.
    return buffer_.caret != before;
}

// The caret's rectangle from the text's own top-left, before alignment of empty text and
// scrolling. Pango counts in 1/PANGO_SCALE units, hence the divisions. Empty text skips Pango and
// uses the font's line height.
Rect TextInput::caretInText() const {
    double line = fontLineHeight();
    if (buffer_.text.empty()) return {0, 0, look_.dp(2), line};
    PangoRectangle r;
    pango_layout_index_to_pos(textNode_->layout().pango(), static_cast<int>(buffer_.caret), &r);
    double h = static_cast<double>(r.height) / PANGO_SCALE;
    return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE, look_.dp(2),
            h > 0 ? h : line};
}

Rect TextInput::caretBounds() const {
    return caretNode_->contentBounds();
}

void TextInput::relayout() {
    double padX = look_.dp(hasBackground_ ? 8 : 4), padY = look_.dp(multiline_ ? 8 : 0);
    if (!hasBackground_ && multiline_) padY = look_.dp(4);
    // Coordinates start at the input's centre: a 300 wide input with 8 of padding has left = -142
    // and an inner width of 284.
    double left = -width_ / 2 + padX, top = -height_ / 2 + padY;
    double innerW = std::max(1.0, width_ - 2 * padX), innerH = std::max(1.0, height_ - 2 * padY);

    touchArea_->setSize(width_, height_);
    background_->setVisible(hasBackground_ && look_.ios());
    if (auto* box = dynamic_cast<SizedShape*>(background_.get())) box->setSize(width_, height_);
    underline_->setVisible(hasBackground_ && !look_.ios());
    double lineH = focused_ ? look_.dp(2) : look_.dp(1);
    underline_->setSize(width_ - 2 * look_.dp(4), lineH);
    underline_->setPosition(0, height_ / 2 - look_.dp(6) - lineH / 2);
    underline_->setFillColor(focused_ ? look_.accent : textColor_.withAlpha(textColor_.a * 0.45));
    // The caret stands a little outside the text box's edge at either end; let it show.
    clipped_->setClip(Rect{left - look_.dp(2), -height_ / 2, innerW + look_.dp(4), height_});

    for (Text* t : {textNode_.get(), placeholderNode_.get()}) {
        t->setFont(font_);
        t->setFontSize(fontSize_);
        t->setAlign(align_);
        t->setWrapWidth(multiline_ ? innerW : 0);
    }
    // The text must be set before caretInText runs below, because that reads this node's layout at
    // the buffer's caret.
    textNode_->setText(buffer_.text);
    textNode_->setColor(textColor_);
    placeholderNode_->setText(placeholder_);
    placeholderNode_->setColor(textColor_.withAlpha(textColor_.a * 0.5));
    placeholderNode_->setVisible(buffer_.text.empty() && !placeholder_.empty());

    double line = fontLineHeight();
    Rect c = caretInText();
    auto alignedX = [&](double w) {
        if (align_ == TextAlign::Center) return left + (innerW - w) / 2;
        if (align_ == TextAlign::Right) return left + innerW - w;
        return left;
    };
    if (multiline_) {
        double textH = std::max(line, textNode_->height());
        // Keep the caret's line inside the box while it is edited; a box not being edited shows its
        // beginning.
        if (!focused_) scroll_ = 0;
        if (focused_ && c.y - scroll_ < 0) scroll_ = c.y;
        // With an inner height of 60 and a 20 high caret at y 80, scroll becomes 80 + 20 - 60 =
        // 40. The clamp then pulls the text back when deletions have left less to scroll.
        if (focused_ && c.y + c.height - scroll_ > innerH) scroll_ = c.y + c.height - innerH;
        scroll_ = std::clamp(scroll_, 0.0, std::max(0.0, textH - innerH));
        for (Text* t : {textNode_.get(), placeholderNode_.get()}) {
            t->setAnchor(0, 0);
            t->setPosition(left, top - (t == textNode_.get() ? scroll_ : 0));
        }
        double cx = left + c.x;
        // caretInText reports x 0 for empty text whatever the alignment, so the aligned position
        // is worked out here.
        if (buffer_.text.empty()) cx = alignedX(0);
        caretNode_->setPosition(std::min(cx, left + innerW), top + c.y - scroll_);
        caretNode_->setSize(look_.dp(2), c.height);
    } else {
        double textW = buffer_.text.empty() ? 0 : textNode_->width();
        double x;
        if (textW <= innerW || !focused_) {
            // Short enough, or not being edited: the text shows from its beginning.
            scroll_ = 0;
            x = textW <= innerW ? alignedX(textW) : left;
        } else {
            // Longer than the field: slide the text so the caret stays in view.
            if (c.x - scroll_ < 0) scroll_ = c.x;
            // With 300 of text in a 200 wide field and the caret at 260, scroll becomes 60, and
            // the caret lands on the right edge.
            if (c.x - scroll_ > innerW) scroll_ = c.x - innerW;
            scroll_ = std::clamp(scroll_, 0.0, textW - innerW);
            x = left - scroll_;
        }
        textNode_->setAnchor(0, 0.5);
        textNode_->setPosition(x, 0);
        placeholderNode_->setAnchor(0, 0.5);
        placeholderNode_->setPosition(alignedX(placeholderNode_->width()), 0);
        double h = std::min(c.height, line);
        // Moves left by half the 2 dp caret width, centring it on the gap between characters.
        caretNode_->setPosition(x + c.x - look_.dp(1), -h / 2);
        caretNode_->setSize(look_.dp(2), h);
    }
}

bool TextInput::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            // Ties this touch id to the touch area until it ends or is cancelled; this is separate
            // from the keyboard focus.
            runtime_.touches().setFocus(touchArea_.get(), e.id);
            break;
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended: {
            runtime_.touches().setFocus(nullptr, e.id);
            // Lifting outside the input, or on one that is not editable, neither focuses it nor
            // moves the caret.
            if (!touchArea_->containsContentPoint({e.x, e.y}) || !editable_) break;
            // Focus comes before the hit test, since gaining it runs relayout and can shift the
            // text being measured.
            if (!focused_) setFocus(true);
            // The caret goes where the finger lifted.
            Point local = textNode_->contentToLocal({e.x, e.y});
            Rect box = textNode_->localBounds();
            // Pango measures from the layout's top-left corner, so the origin of the text's bounds
            // is subtracted.
            Point p{local.x - box.x, local.y - box.y};
            if (!buffer_.text.empty()) {
                int index = 0, trailing = 0;
                pango_layout_xy_to_index(textNode_->layout().pango(), static_cast<int>(p.x * PANGO_SCALE),
                                         static_cast<int>(p.y * PANGO_SCALE), &index, &trailing);
                buffer_.placeCaret(static_cast<std::size_t>(index));
                for (int i = 0; i < trailing; ++i)
                    buffer_.right();
                restartBlink();
                relayout();
            }
            break;
        }
        case TouchPhase::Cancelled:
            runtime_.touches().setFocus(nullptr, e.id);
            break;
    }
    return true;
}

std::shared_ptr<TextField> newTextField(Runtime& runtime, double x, double y, double width, double height) {
    auto f = std::make_shared<TextField>(runtime);
    // The default height is one line plus 0.7 of the font size: a font size of 17 adds 11.9.
    if (height <= 0) height = f->fontLineHeight() + 2 * f->fontSize() * 0.35;
    f->setFrame(x, y, width, height);
    nativeLayer(runtime.stage(), NativePart::Fields).insert(f);
    return f;
}

// Has no automatic height, unlike the field: a height of 0 becomes 1 in setFrame.
std::shared_ptr<TextBox> newTextBox(Runtime& runtime, double x, double y, double width, double height) {
    auto b = std::make_shared<TextBox>(runtime);
    b->setFrame(x, y, width, height);
    nativeLayer(runtime.stage(), NativePart::Fields).insert(b);
    return b;
}

}  // namespace engine
