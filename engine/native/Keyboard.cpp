/*
 * Draws the on-screen keyboard and carries typing to the text input that has the focus. Setting
 * the focus drives the rest: it tells the old and the new input, plans and draws the keys, slides
 * the panel and connects the system's text input. Taps, hardware keys and system text then meet in
 * the same few editing calls, which ask for the focused input each time. The page and shift state
 * decide what is drawn, so a change to either must be followed by a rebuild.
 */
#include "engine/native/Keyboard.h"

#include <glib.h>

#include <algorithm>

#include "engine/display/Display.h"
#include "engine/native/Alert.h"
#include "engine/native/NativeKeys.h"
#include "engine/native/NativeLayer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

struct KeyColours {
    Color panel, key, special, action, label, actionLabel, shadow;
};

// On iOS the return key takes the accent colour only when the input asks for a particular action;
// a default one looks like the other special keys. The other look has it in the accent colour
// either way.
KeyColours coloursFor(const PlatformLook& look, ReturnKey returnKey) {
    if (look.ios()) {
        bool blue = returnKey != ReturnKey::Default;
        return {Color::from255(209, 211, 217),
                Color(1),
                Color::from255(171, 176, 186),
                blue ? look.accent : Color::from255(171, 176, 186),
                Color(0),
                blue ? Color(1) : Color(0),
                Color::from255(137, 138, 141)};
    }
    return {Color::from255(232, 234, 241),
            Color(1),
            Color::from255(206, 212, 225),
            look.accent,
            Color(0.12),
            Color(1),
            Color(0, 0)};
}

std::shared_ptr<Line> stroke(Group* parent, std::vector<Point> points, double width, Color c) {
    auto l = std::make_shared<Line>();
    l->setPoints(std::move(points));
    l->setStrokeWidth(width);
    l->setColor(c);
    parent->insert(l);
    return l;
}

// The icons of the special keys, drawn with lines around (cx, cy) within a square of side s.
void drawIcon(Group* parent, KeyKind kind, ReturnKey returnKey, bool shifted, double cx, double cy, double s,
              Color c) {
    // The line width follows the icon's size: a side of 22 gives lines about 2 wide.
    double w = s * 0.09;
    if (kind == KeyKind::Shift) {
        // The outline ends where it began, which closes the arrow; shift being on shows as a line
        // twice as wide.
        stroke(parent,
               {{cx, cy - s * 0.4},
                {cx + s * 0.38, cy},
                {cx + s * 0.18, cy},
                {cx + s * 0.18, cy + s * 0.38},
                {cx - s * 0.18, cy + s * 0.38},
                {cx - s * 0.18, cy},
                {cx - s * 0.38, cy},
                {cx, cy - s * 0.4}},
               shifted ? w * 2 : w, c);
    } else if (kind == KeyKind::Backspace) {
        double l = cx - s * 0.45, r = cx + s * 0.45, t = cy - s * 0.3, b = cy + s * 0.3;
        stroke(parent, {{l, cy}, {l + s * 0.25, t}, {r, t}, {r, b}, {l + s * 0.25, b}, {l, cy}}, w, c);
        // The cross sits a little right of the centre, because the left end of the outline narrows
        // to a point.
        double mx = cx + s * 0.08, d = s * 0.14;
        stroke(parent, {{mx - d, cy - d}, {mx + d, cy + d}}, w, c);
        stroke(parent, {{mx - d, cy + d}, {mx + d, cy - d}}, w, c);
    } else if (kind == KeyKind::Return) {
        if (returnKey == ReturnKey::Search) {
            auto lens = std::make_shared<Circle>();
            lens->setRadius(s * 0.22);
            lens->setPosition(cx - s * 0.06, cy - s * 0.06);
            lens->setFill(NoFill{});
            lens->setStroke({w, c});
            parent->insert(lens);
            stroke(parent, {{cx + s * 0.1, cy + s * 0.1}, {cx + s * 0.35, cy + s * 0.35}}, w * 1.2, c);
        } else if (returnKey == ReturnKey::Done) {
            stroke(parent,
                   {{cx - s * 0.35, cy}, {cx - s * 0.1, cy + s * 0.25}, {cx + s * 0.38, cy - s * 0.25}}, w,
                   c);
        } else if (returnKey == ReturnKey::Next || returnKey == ReturnKey::Go ||
                   returnKey == ReturnKey::Send) {
            stroke(parent, {{cx - s * 0.35, cy}, {cx + s * 0.35, cy}}, w, c);
            stroke(parent,
                   {{cx + s * 0.1, cy - s * 0.25}, {cx + s * 0.35, cy}, {cx + s * 0.1, cy + s * 0.25}}, w, c);
        } else {
            // The default return arrow is two strokes: a line going down and then left, and the
            // arrowhead at its left end.
            stroke(
                parent,
                {{cx + s * 0.35, cy - s * 0.3}, {cx + s * 0.35, cy + s * 0.1}, {cx - s * 0.35, cy + s * 0.1}},
                w, c);
            stroke(
                parent,
                {{cx - s * 0.15, cy - s * 0.1}, {cx - s * 0.35, cy + s * 0.1}, {cx - s * 0.15, cy + s * 0.3}},
                w, c);
        }
    }
}

}  // namespace

// Starts hidden; the first slide up draws the keys and brings the panel in from below the screen.
Keyboard::Keyboard(Runtime& runtime) : runtime_(runtime), look_(platformLook(runtime.stage())) {
    setName("keyboard");
    setVisible(false);
}

Keyboard::~Keyboard() = default;

// There is one keyboard to a stage: an existing one is found in the layer, and the layer owns a
// new one, so the reference lasts as long as the keyboard stays there.
Keyboard& Keyboard::of(Runtime& runtime) {
    if (Keyboard* k = find(runtime.stage())) return *k;
    installNativeKeys(runtime);
    auto k = std::make_shared<Keyboard>(runtime);
    nativeLayer(runtime.stage(), NativePart::Keyboard).insert(k);
    return *k;
}

Keyboard* Keyboard::find(Stage& stage) {
    for (const auto& n : nativeLayer(stage, NativePart::Keyboard).children())
        if (auto* k = dynamic_cast<Keyboard*>(n.get())) return k;
    return nullptr;
}

// The weak pointer tells whether the input still lives and the raw one gives its type. The raw
// pointer may dangle, so go through here instead of reading focusRaw_.
TextInput* Keyboard::focus() const {
    return focus_.expired() ? nullptr : focusRaw_;
}

// The new focus is stored before the old input is told, so a listener that moves the focus again
// is not overwritten. Going from A to B, if A's listener picks C, the inner call starts C, and the
// outer one finds that B no longer has the focus and skips it.
void Keyboard::setFocus(TextInput* input) {
    TextInput* old = focus();
    if (old == input) return;
    // The input must be owned by a shared_ptr already, or the weak pointer is empty and focus()
    // returns null.
    focus_ = input ? input->weak_from_this() : std::weak_ptr<Node>{};
    focusRaw_ = input;
    // Holds the old input until the end of this call, in case its own listener removes it.
    auto keepOld = old ? old->shared_from_this() : nullptr;
    if (old) old->focusChanged(false);
    // The old input's listener may have moved the focus again; only the input that still has it begins.
    if (input && focus() == input) {
        page_ = KeyboardPage::Letters;
        shifted_ = false;
        input->focusChanged(true);
    }
    // Asked afresh, not taken from the argument, as the listeners may have changed the focus by
    // now.
    bool up = focus() != nullptr;
    slide(up);
    if (up) {
        Runtime& runtime = runtime_;
        // Captures the runtime and looks the keyboard up at each text, so the handler holds no
        // pointer to a keyboard that may be gone.
        runtime_.setTextInputHandler([&runtime](const std::string& text) {
            // An open alert is modal: nothing typed reaches the input behind it.
            if (!openAlerts(runtime.stage()).empty()) return;
            if (Keyboard* k = find(runtime.stage())) k->typeText(text);
        });
    } else {
        runtime_.setTextInputHandler({});
    }
}

// Moves the panel between two heights: on a screen ending at 640 with a plan 240 high, it rests at
// 400 and is away at 640. Going up it rebuilds first, since the resting place depends on the new
// plan's height.
void Keyboard::slide(bool up) {
    Rect screen = runtime_.stage().area().visibleBounds();
    shown_ = up;
    if (up) rebuild();
    double rest = screen.yMax() - plan_.height, away = screen.yMax();
    // An earlier slide would go on moving y against the new one.
    runtime_.transitions().cancel(this);
    setX(screen.x);
    if (up && !visible()) {
        setVisible(true);
        setY(away);
    }
    // From wherever it is now: a panel half way down comes back up from there.
    if (y() == (up ? rest : away)) {
        // Already in place, so there is nothing to animate, but a panel that is away must still be
        // hidden.
        if (!up) setVisible(false);
        return;
    }
    Animation a;
    a.time = slideMs;
    a.easing = easing::outCubic;
    a.set("y", up ? rest : away);
    // Hidden only at the end of the slide, so that the panel is seen going down.
    if (!up) a.onComplete = [](Node& n) { n.setVisible(false); };
    runtime_.transitions().to(std::static_pointer_cast<Node>(shared_from_this()), a);
}

// Throws away all the keys and draws them again from the page, the shift state, the input's return
// key and the current screen. It does not move the panel; slide does that.
void Keyboard::rebuild() {
    clear();
    look_ = platformLook(runtime_.stage());
    Stage& stage = runtime_.stage();
    ReturnKey rk = focus() ? focus()->returnKey() : ReturnKey::Default;
    plan_ = planKeyboard(look_, stage.visibleWidth(), stage.safeBottom(), page_, shifted_, rk);
    KeyColours colours = coloursFor(look_, rk);
    auto panel =
        newRect(this, stage.visibleWidth() / 2, plan_.height / 2, stage.visibleWidth(), plan_.height);
    panel->setFillColor(colours.panel);
    // The panel takes every touch on it, even on its gaps.
    panel->swallowTouches = true;
    for (const auto& k : plan_.keys)
        drawKey(k);
}

void Keyboard::drawKey(const KeyboardKey& key) {
    ReturnKey rk = focus() ? focus()->returnKey() : ReturnKey::Default;
    KeyColours colours = coloursFor(look_, rk);
    bool special = key.kind != KeyKind::Character && key.kind != KeyKind::Space;
    Color fill = key.kind == KeyKind::Return ? colours.action : special ? colours.special : colours.key;
    // While shift is on, its key takes the colour of the letter keys to show it.
    if (key.kind == KeyKind::Shift && shifted_) fill = colours.key;
    Color ink = key.kind == KeyKind::Return ? colours.actionLabel : colours.label;
    const Rect& f = key.frame;
    auto g = newGroup(this);
    // Indexed by the numeric value of KeyKind, so the order must match that enum; the first entry
    // is empty because a character key is named after its characters.
    static const char* const kinds[] = {"", "shift", "backspace", "symbols", "letters", "space", "return"};
    g->setName(std::string("key ") +
               (key.kind == KeyKind::Character ? key.characters.c_str() : kinds[static_cast<int>(key.kind)]));
    double radius = look_.dp(look_.ios() ? 5 : 6);
    if (look_.ios()) {
        auto shadow =
            newRoundedRect(g.get(), f.centerX(), f.centerY() + look_.dp(1), f.width, f.height, radius);
        shadow->setFillColor(colours.shadow);
    }
    auto cap = newRoundedRect(g.get(), f.centerX(), f.centerY(), f.width, f.height, radius);
    cap->setFillColor(fill);
    if (!key.label.empty()) {
        bool letter = key.kind == KeyKind::Character;
        TextOptions o;
        o.text = key.label;
        o.font = look_.font;
        o.fontSize = look_.dp(letter ? (look_.ios() ? 22.5 : 22) : 16);
        o.color = ink;
        o.x = f.centerX();
        o.y = f.centerY();
        newText(g.get(), o);
    } else {
        // Only keys without a label get here; for kinds other than shift, backspace and return
        // nothing is drawn.
        drawIcon(g.get(), key.kind, rk, shifted_, f.centerX(), f.centerY(), look_.dp(22), ink);
    }
    RoundedRect* capNode = cap.get();
    // The handler keeps its own copies of the key and its colour, as it runs long after drawKey
    // has returned. Nothing is typed on the press: the key acts when the finger lifts.
    cap->onTouch = [this, capNode, key, fill](const TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Began:
                // Keeps the touch with this key, so the lift is reported here even if the finger
                // has slid away.
                runtime_.touches().setFocus(capNode, e.id);
                capNode->setFillColor(look_.ios() ? Color::from255(171, 176, 186)
                                                  : Color::from255(190, 196, 210));
                break;
            case TouchPhase::Moved:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                runtime_.touches().setFocus(nullptr, e.id);
                capNode->setFillColor(fill);
                // A key is taken when the finger lifts on it, or near it (fingers are wide).
                Rect near = key.frame;
                // The frame is relative to the panel, so the panel's position is added. Half the
                // key's size is allowed on each side: a key from 100 to 130 across takes a lift
                // from 85 to 145. A cancelled touch never counts.
                bool on = e.phase == TouchPhase::Ended && e.x >= x() + near.x - near.width / 2 &&
                          e.x <= x() + near.xMax() + near.width / 2 &&
                          e.y >= y() + near.y - near.height / 2 && e.y <= y() + near.yMax() + near.height / 2;
                if (on) tapKey(key);
                break;
            }
        }
        return true;
    };
}

void Keyboard::tapKey(const KeyboardKey& key) {
    switch (key.kind) {
        case KeyKind::Character:
        case KeyKind::Space:
            typeText(key.characters);
            // Shift lasts for one key, a space included, and the letters are drawn again without
            // it.
            if (shifted_) {
                shifted_ = false;
                rebuild();
            }
            break;
        case KeyKind::Shift:
            shifted_ = !shifted_;
            rebuild();
            break;
        case KeyKind::Symbols:
        case KeyKind::Letters:
            page_ = key.kind == KeyKind::Symbols ? KeyboardPage::Symbols : KeyboardPage::Letters;
            // Changing the page drops shift, so the letters come back unshifted.
            shifted_ = false;
            rebuild();
            break;
        case KeyKind::Backspace:
            erase(1);
            break;
        case KeyKind::Return:
            // Takes the same way as a hardware enter, so both act alike on the input.
            pressKey("enter");
            break;
    }
}

// False without a focused input; otherwise the input's own answer.
bool Keyboard::typeText(std::string_view text) {
    TextInput* input = focus();
    return input && input->type(text);
}

bool Keyboard::erase(int count) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        // Asked again each time round, so if a backspace moves the focus or ends it, the old input
        // is not used. The result is true once at least one backspace has worked, even if fewer
        // than count did.
        TextInput* input = focus();
        if (!input || !input->backspace()) break;
        any = true;
    }
    return any;
}

// A name that is none of the editing keys is passed on as a caret movement, and the input decides
// whether it knows it.
bool Keyboard::pressKey(std::string_view name) {
    TextInput* input = focus();
    if (!input) return false;
    if (name == "enter" || name == "return") {
        input->pressReturn();
        return true;
    }
    if (name == "backspace") return input->backspace();
    if (name == "delete") return input->deleteForward();
    return input->moveCaret(name);
}

void setKeyboardFocus(Runtime& runtime, TextInput* input) {
    Keyboard::of(runtime).setFocus(input);
}

// True means that the app does not see the key. Without a focused input all keys pass. Editing
// keys act on the press, but their release is taken too, or the app would get a key-up without its
// key-down.
bool keyboardTakesKey(Runtime& runtime, const KeyEvent& key) {
    Keyboard* k = Keyboard::find(runtime.stage());
    if (!k || !k->focus()) return false;
    static const char* const editing[] = {"enter", "return", "keypad enter", "backspace", "delete", "left",
                                          "right", "up",     "down",         "home",      "end"};
    auto isEditing = [](const std::string& name) {
        return std::any_of(std::begin(editing), std::end(editing), [&](const char* n) { return name == n; });
    };
    bool down = key.phase == KeyPhase::Down;
    const std::string& host = key.hostKey;
    if (host.empty()) {
        // A phone's key or an injected one: the back key is the app's.
        if (key.keyName == "back" || !isEditing(key.keyName)) return false;
        if (down) k->pressKey(key.keyName == "keypad enter" ? "enter" : key.keyName);
        return true;
    }
    if (host == "escape") return false;
    // Tested before the character keys, so that control with a letter is a shortcut and not
    // typing. Only paste is handled; its key is taken even when there is no clipboard.
    if (key.control) {
        if (host != "v") return false;
        Clipboard* clipboard = runtime.services().clipboard;
        if (down && clipboard) k->typeText(clipboard->text());
        return true;
    }
    // These names are longer than one character, so the length test at the end would let them
    // through to the app.
    if (isEditing(host)) {
        if (down) k->pressKey(host == "keypad enter" || host == "return" ? "enter" : host);
        return true;
    }
    // A character key: its text arrives as text input, and the key itself is not the app's (F is not a
    // screenshot while typing).
    return host == "space" || g_utf8_strlen(host.c_str(), -1) == 1;
}

}  // namespace engine
