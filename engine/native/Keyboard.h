#pragma once
// The phone's keyboard: which text input has the focus, and the simulated on-screen panel that slides up
// while one has it and down when it loses it. Taps on the panel's keys type; while an input has the focus
// the runtime's typed text (Runtime::textInput: the window's text input, HeadlessHost::typeText) goes to
// it, and the UI-flow runner can also type through typeText, erase and pressKey. There is one keyboard a
// stage, made on first use in the native layer. Each key is a group named "key " and what it types ("key ñ")
// or its role ("key shift", "key backspace", "key symbols", "key letters", "key space", "key return").
//
//     Keyboard::of(runtime).setFocus(field.get());   // began; the panel slides up
//     Keyboard::of(runtime).typeText("acción");      // editing
//     Keyboard::of(runtime).setFocus(nullptr);       // ended; the panel slides down

#include <functional>
#include <memory>
#include <string_view>

#include "engine/display/Group.h"
#include "engine/input/KeyEvent.h"
#include "engine/native/KeyboardLayout.h"
#include "engine/native/TextInput.h"

namespace engine {

class Runtime;

class Keyboard : public Group {
  public:
    static constexpr double slideMs = 250;

    explicit Keyboard(Runtime& runtime);
    ~Keyboard() override;

    static Keyboard& of(Runtime& runtime);
    // Without making one.
    static Keyboard* find(Stage& stage);

    TextInput* focus() const;
    // Gives the focus to `input` (nullptr: to none). The input that had it hears Ended first, then the new
    // one hears Began; the panel slides up or down.
    void setFocus(TextInput* input);
    // Up or going up.
    bool shown() const { return shown_; }
    // The panel's height in content units (it covers the bottom of the screen).
    double panelHeight() const { return plan_.height; }

    // Each returns false when no input has the focus (or nothing changed).
    bool typeText(std::string_view text);
    // Backspace `count` times.
    bool erase(int count = 1);
    // "enter" / "return", "backspace", "delete", "left", "right", "up", "down", "home", "end".
    bool pressKey(std::string_view name);

  private:
    void slide(bool up);
    void rebuild();
    void tapKey(const KeyboardKey& key);
    void drawKey(const KeyboardKey& key);

    Runtime& runtime_;
    std::weak_ptr<Node> focus_;
    TextInput* focusRaw_ = nullptr;
    bool shown_ = false;
    KeyboardPage page_ = KeyboardPage::Letters;
    bool shifted_ = false;
    KeyboardPlan plan_;
    PlatformLook look_;
};

// The keyboard focus, as native.setKeyboardFocus: nullptr hides the keyboard.
void setKeyboardFocus(Runtime& runtime, TextInput* input);

// While an input has the focus, the editing keys (enter, backspace, delete, arrows, home, end; Ctrl+V pastes
// the clipboard) go to it, and so do the desktop's character keys, whose text comes as text input; the back
// key (Esc in the window) and every other key stay with the app. Installed as a key interceptor.
bool keyboardTakesKey(Runtime& runtime, const KeyEvent& key);

}  // namespace engine
