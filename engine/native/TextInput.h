#pragma once
// What the phone's one-line text field and multi-line text box share: a place on screen (centre x, y and a
// size, in content units), a font, colours, alignment, a placeholder, an optional background, the text with
// a caret, and the edit events. They float above the stage in the native layer, as a phone's native views
// float above the app's drawing: they do not move with scenes. A tap gives the input the keyboard focus;
// the keyboard (engine/native/Keyboard.h) then sends what is typed to it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/native/PlatformLook.h"
#include "engine/native/TextEditing.h"
#include "engine/runtime/Timers.h"

namespace engine {

class Runtime;
class TextInput;

enum class EditPhase { Began, Editing, Submitted, Ended };

struct EditEvent {
    EditPhase phase = EditPhase::Began;
    std::string text;  // the text now
    // For Editing: the text before, what was typed (empty for a deletion), how many characters went, and
    // where the change began (characters from the start, from 1).
    std::string oldText, newCharacters;
    std::size_t numDeleted = 0;
    std::size_t startPosition = 1;
    TextInput* target = nullptr;
};

// What the keyboard's return key says; it does not change what the key does.
enum class ReturnKey { Default, Done, Go, Next, Search, Send };

class TextInput : public Group {
  public:
    TextInput(Runtime& runtime, bool multiline);
    ~TextInput() override;

    bool multiline() const { return multiline_; }

    // Centre and size in content units.
    void setFrame(double centerX, double centerY, double width, double height);
    double boxWidth() const { return width_; }
    double boxHeight() const { return height_; }

    const std::string& text() const { return buffer_.text; }
    // Replaces the text (caret at its end) without an edit event, as on a phone.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p);
    const std::string& font() const { return font_; }
    double fontSize() const { return fontSize_; }
    void setFont(std::string font, double size);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a);
    bool hasBackground() const { return hasBackground_; }
    void setHasBackground(bool b);
    ReturnKey returnKey() const { return returnKey_; }
    void setReturnKey(ReturnKey k) { returnKey_ = k; }
    bool editable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }

    // The line height of the font: what a one-line field needs to fit it.
    double fontLineHeight() const;

    // Whether it has the keyboard focus; setFocus(true) takes it from any other input.
    bool focused() const;
    void setFocus(bool focus);

    std::function<void(const EditEvent&)> listener;

    // Editing, as the keyboard does it. Each change tells the listener (Editing); false when nothing
    // changed.
    bool type(std::string_view characters);
    bool backspace() { return removeCharacter(false); }
    bool deleteForward() { return removeCharacter(true); }
    // The return key: a field submits, a box starts a new line.
    void pressReturn();
    // "left", "right", "up", "down", "home", "end".
    bool moveCaret(std::string_view where);
    std::size_t caret() const { return buffer_.caret; }
    // The caret's rectangle in content coordinates.
    Rect caretBounds() const;

    void releaseResources() override;

  protected:
    friend class Keyboard;
    // The keyboard tells the input when the focus comes and goes.
    void focusChanged(bool focused);

  private:
    bool removeCharacter(bool forward);
    void edited(std::string oldText, std::size_t oldCaret, std::string typed, std::size_t deleted);
    void notify(EditPhase phase);
    void relayout();
    void restartBlink();
    bool handleTouch(const TouchEvent& e);
    // The caret in the text object's own coordinates (x, top, height).
    Rect caretInText() const;

    Runtime& runtime_;
    bool multiline_;
    PlatformLook look_;
    double width_ = 200, height_ = 40;
    EditBuffer buffer_;
    std::string placeholder_;
    std::string font_ = "Roboto-Regular.ttf";
    double fontSize_ = 17;
    mutable double lineHeight_ = 0;  // of the font, measured once
    Color textColor_{0};
    TextAlign align_ = TextAlign::Left;
    bool hasBackground_ = true;
    ReturnKey returnKey_ = ReturnKey::Default;
    bool editable_ = true;
    bool focused_ = false;

    std::shared_ptr<RectShape> touchArea_;
    std::shared_ptr<Shape> background_;
    std::shared_ptr<RectShape> underline_;
    GroupPtr clipped_;
    std::shared_ptr<Text> textNode_, placeholderNode_;
    std::shared_ptr<RectShape> caretNode_;
    double scroll_ = 0;  // how far the text is moved to keep the caret in view (x for a field, y for a box)
    TimerHandle blink_;
};

using TextInputPtr = std::shared_ptr<TextInput>;

}  // namespace engine
