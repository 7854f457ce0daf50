/*
 * Builds a modal box out of display objects and reports once how it was closed. Showing an alert
 * lays out a full-screen scrim, the box, its texts and its buttons, and puts the group in the
 * dialog layer, where it fades in. Taps, clicks from code and cancels all end in close, which
 * takes the alert off the screen before telling the listener. The open flag guards that path, so a
 * second close does nothing. Keys are judged by what the dialog layer holds at that moment, plus
 * one remembered key name.
 */
#include "engine/native/Alert.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "engine/native/NativeKeys.h"
#include "engine/native/NativeLayer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// Anchored at the top left so that the layouts can stack texts by adding heights to y; button
// labels set a centre anchor afterwards.
std::shared_ptr<Text> wrappedText(Group* parent, const std::string& text, const std::string& font,
                                  double size, double width, TextAlign align, Color color) {
    TextOptions o;
    o.text = text;
    o.font = font;
    o.fontSize = size;
    o.width = width;
    o.align = align;
    o.color = color;
    auto t = newText(parent, o);
    t->setAnchor(0, 0);
    return t;
}

// Measures with a loose Text that joins no parent, so the layouts can choose between a row and a
// stack before making the buttons.
double textWidth(const std::string& text, const std::string& font, double size) {
    Text t;
    t.setText(text);
    t.setFont(font);
    t.setFontSize(size);
    return t.width();
}

}  // namespace

// The display objects are not made here: makeButton calls shared_from_this, which works only once
// a shared_ptr owns the alert, so showAlert calls build afterwards.
Alert::Alert(Runtime& runtime, std::string title, std::string message, std::vector<std::string> buttons,
             std::function<void(const AlertEvent&)> listener)
    : runtime_(runtime),
      title_(std::move(title)),
      message_(std::move(message)),
      buttons_(std::move(buttons)),
      listener_(std::move(listener)) {
    // There is thus at least one button, which the layouts rely on: buildMaterial computes size()
    // - 1 on an unsigned number.
    if (buttons_.empty()) buttons_.push_back("OK");
    setName("alert");
}

void Alert::build() {
    Stage& stage = runtime_.stage();
    PlatformLook look = platformLook(stage);
    // The dimmed screen: swallows every touch, so nothing under the alert can be reached.
    Rect screen = stage.area().visibleBounds();
    auto scrim = newRect(this, screen.centerX(), screen.centerY(), screen.width, screen.height);
    scrim->setFillColor(Color(0, look.ios() ? 0.2 : 0.32));
    scrim->swallowTouches = true;
    // Modal from the first frame, while it is still fading in.
    scrim->setHitTestable(true);
    setHitTestable(true);
    if (look.ios()) {
        buildIos(look);
    } else {
        buildMaterial(look);
    }
}

// Gives back an empty group with a touch area of the full button size; the caller adds the label
// and the position. The index counts from 1, as in AlertEvent, and goes to click unchanged.
GroupPtr Alert::makeButton(int index, double width, double height, const PlatformLook& look) {
    auto button = newGroup(this);
    button->setName("alert button " + std::to_string(index));
    auto area = newRect(button.get(), width / 2, height / 2, width, height);
    Color pressed = look.ios() ? Color(0, 0.1) : look.accent.withAlpha(0.12);
    area->setFill(NoFill{});
    // The area belongs to the alert, so a shared pointer held in its handler would be a cycle that
    // keeps the alert alive for good.
    std::weak_ptr<Alert> weak = std::static_pointer_cast<Alert>(shared_from_this());
    Node* areaNode = area.get();
    area->onTouch = [weak, areaNode, index, pressed](const TouchEvent& e) {
        auto self = weak.lock();
        if (!self || !self->open_) return true;
        auto* shape = static_cast<RectShape*>(areaNode);
        bool inside = areaNode->containsContentPoint({e.x, e.y});
        switch (e.phase) {
            case TouchPhase::Began:
                // Takes the touch for this area, so that its later moves and its end come here
                // even when the finger has left the button.
                self->runtime_.touches().setFocus(areaNode, e.id);
                shape->setFillColor(pressed);
                break;
            case TouchPhase::Moved:
                // The highlight follows the finger: sliding off clears it and sliding back brings
                // it back, which shows whether lifting now would click.
                shape->setFill(inside ? Paint{pressed} : Paint{NoFill{}});
                break;
            case TouchPhase::Ended:
                // The focus is given back before click, since click removes the alert and runs the
                // listener, which may show another one.
                self->runtime_.touches().setFocus(nullptr, e.id);
                shape->setFill(NoFill{});
                if (inside) self->click(index);
                break;
            case TouchPhase::Cancelled:
                self->runtime_.touches().setFocus(nullptr, e.id);
                shape->setFill(NoFill{});
                break;
        }
        return true;
    };
    return button;
}

// Material 3: a rounded surface, the title and message left-aligned, text buttons at the bottom right
// (stacked at the right when they do not fit side by side).
void Alert::buildMaterial(const PlatformLook& look) {
    Rect screen = runtime_.stage().area().visibleBounds();
    // At one unit per dp, a screen 360 wide gives min(560, 312) = 312, and 264 between the
    // paddings.
    double width = std::min(look.dp(560), screen.width - look.dp(48));
    double pad = look.dp(24), inner = width - 2 * pad;
    // Made first so that the texts and buttons are inserted after it; the height of 10 is a
    // placeholder until placeBox knows the real one.
    auto box = newRoundedRect(this, 0, 0, width, 10, look.dp(28));
    box->setAnchor(0, 0);
    box->setFillColor(Color::from255(243, 237, 247));
    double y = pad;
    std::vector<NodePtr> placed;
    if (!title_.empty()) {
        auto t = wrappedText(this, title_, look.font, look.dp(24), inner, TextAlign::Left,
                             Color::from255(29, 27, 32));
        t->setPosition(pad, y);
        placed.push_back(t);
        y += t->height() + look.dp(16);
    }
    if (!message_.empty()) {
        auto m = wrappedText(this, message_, look.font, look.dp(14), inner, TextAlign::Left,
                             Color::from255(73, 69, 79));
        m->setPosition(pad, y);
        placed.push_back(m);
        y += m->height();
    }
    y += look.dp(24);
    double buttonHeight = look.dp(40), gap = look.dp(8), labelPad = look.dp(12);
    std::vector<double> widths;
    double rowWidth = 0;
    for (const auto& label : buttons_) {
        // Labels measuring 20 and 30 give max(48, 44) = 48 and 54. With the gap of 8 the row is
        // 110 wide, so in a box of 312 it starts at 312 - 24 - 110 = 178 and ends at 288, right on
        // the padding.
        widths.push_back(
            std::max(look.dp(48), textWidth(label, look.mediumFont, look.dp(14)) + 2 * labelPad));
        rowWidth += widths.back();
    }
    rowWidth += gap * static_cast<double>(buttons_.size() - 1);
    bool stacked = rowWidth > inner;
    double x = width - pad - (stacked ? 0 : rowWidth);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto b = makeButton(static_cast<int>(i) + 1, widths[i], buttonHeight, look);
        auto label =
            wrappedText(b.get(), buttons_[i], look.mediumFont, look.dp(14), 0, TextAlign::Left, look.accent);
        label->setAnchor(0.5, 0.5);
        label->setPosition(widths[i] / 2, buttonHeight / 2);
        // Stacked buttons each move y on by their height and half a gap. In a row y stays put, and
        // the height is added once after the loop.
        if (stacked) {
            b->setPosition(width - pad - widths[i], y);
            y += buttonHeight + gap / 2;
        } else {
            b->setPosition(x, y);
            x += widths[i] + gap;
        }
        placed.push_back(b);
    }
    if (!stacked) y += buttonHeight;
    placeBox(*box, placed, width, y + look.dp(18));
}

// UIKit: a 270 pt light box, the title and message centred, the buttons under hairlines, two side by side,
// more stacked.
void Alert::buildIos(const PlatformLook& look) {
    double width = look.dp(270), pad = look.dp(16), inner = width - 2 * pad;
    auto box = newRoundedRect(this, 0, 0, width, 10, look.dp(14));
    box->setAnchor(0, 0);
    box->setFillColor(Color::from255(242, 242, 242, 0.97));
    std::vector<NodePtr> placed;
    double y = look.dp(19);
    if (!title_.empty()) {
        auto t = wrappedText(this, title_, look.boldFont, look.dp(17), inner, TextAlign::Center, Color(0));
        t->setPosition(pad, y);
        placed.push_back(t);
        y += t->height() + look.dp(2);
    }
    if (!message_.empty()) {
        auto m = wrappedText(this, message_, look.font, look.dp(13), inner, TextAlign::Center, Color(0));
        m->setPosition(pad, y);
        placed.push_back(m);
        y += m->height();
    }
    y += look.dp(19);
    double buttonHeight = look.dp(44);
    Color hairline = Color::from255(60, 60, 67, 0.29);
    // Two buttons share the row only if both labels fit: in the box of 270 each half is 135, so a
    // label wider than 123 stacks them.
    bool sideBySide = buttons_.size() == 2;
    if (sideBySide) {
        for (const auto& label : buttons_)
            if (textWidth(label, look.font, look.dp(17)) > width / 2 - look.dp(12)) sideBySide = false;
    }
    // The hairlines go into placed as well, or placeBox would leave them behind at the screen's
    // corner.
    auto rule = [&](double x, double ry, double w, double h) {
        auto r = newRect(this, 0, 0, w, h);
        r->setAnchor(0, 0);
        r->setPosition(x, ry);
        r->setFillColor(hairline);
        placed.push_back(r);
    };
    // Half a dp, but never thinner than one over the stage's scale.
    double thin = std::max(look.dp(0.5), 1 / runtime_.stage().scale());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        double bw = sideBySide ? width / 2 : width;
        double bx = sideBySide ? bw * static_cast<double>(i) : 0;
        // One line runs above the whole row, or above each button of a stack; the second button of
        // a row adds the upright line, centred on the boundary.
        if (!sideBySide || i == 0) rule(0, y, width, thin);
        if (sideBySide && i == 1) rule(bw - thin / 2, y, thin, buttonHeight);
        auto b = makeButton(static_cast<int>(i) + 1, bw, buttonHeight, look);
        auto label =
            wrappedText(b.get(), buttons_[i], look.font, look.dp(17), 0, TextAlign::Left, look.accent);
        label->setAnchor(0.5, 0.5);
        label->setPosition(bw / 2, buttonHeight / 2);
        b->setPosition(bx, y);
        placed.push_back(b);
        // In a row only the second button moves y on, so both get the same top.
        if (!sideBySide || i == 1) y += buttonHeight;
    }
    placeBox(*box, placed, width, y);
}

// Parts must hold each top-level piece exactly once: a missing one stays at the corner and a
// repeated one moves twice. Labels move along with their button. A box of 312 by 200 on a 360 by
// 640 screen at the origin goes to 24, 220.
void Alert::placeBox(RoundedRect& box, const std::vector<NodePtr>& parts, double width, double height) {
    // The parts were laid out from the box's top-left corner; centre the box on the screen and move them.
    Rect screen = runtime_.stage().area().visibleBounds();
    double left = screen.centerX() - width / 2, top = screen.centerY() - height / 2;
    box.setSize(width, height);
    box.setPosition(left, top);
    for (const auto& n : parts)
        n->setPosition(n->x() + left, n->y() + top);
    box_ = {left, top, width, height};
}

// The flag drops first, so a click or cancel made from inside the listener returns false and the
// listener runs once. The alert holds itself because removeSelf may let go of its last owner, and
// the listener is moved out so that its captures do not live on in a closed alert.
void Alert::close(const AlertEvent& e) {
    if (!open_) return;
    open_ = false;
    auto keep = shared_from_this();
    auto listener = std::move(listener_);
    listener_ = nullptr;
    removeSelf();
    // The alert is gone before the listener runs, so the listener may show the next one.
    if (listener) listener(e);
}

// With two buttons, 1 and 2 are accepted; 0 and 3 return false and leave the alert open.
bool Alert::click(int index) {
    if (!open_ || index < 1 || index > static_cast<int>(buttons_.size())) return false;
    close(AlertEvent{AlertAction::Clicked, index});
    return true;
}

// Of two buttons with the same label only the first can be reached this way.
bool Alert::clickLabel(std::string_view label) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == label) return click(static_cast<int>(i) + 1);
    return false;
}

bool Alert::cancel() {
    if (!open_) return false;
    close(AlertEvent{AlertAction::Cancelled, 0});
    return true;
}

AlertPtr showAlert(Runtime& runtime, std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(const AlertEvent&)> listener) {
    auto alert = std::make_shared<Alert>(runtime, std::move(title), std::move(message), std::move(buttons),
                                         std::move(listener));
    installNativeKeys(runtime);
    // The alert is complete before it enters the layer, so it is never on screen half built.
    alert->build();
    nativeLayer(runtime.stage(), NativePart::Dialogs).insert(alert);
    // Dialogs come in quickly: a short fade (and on iOS the box settling from a little larger).
    Animation in;
    in.time = 150;
    in.set("alpha", 0);
    runtime.transitions().from(alert, in);
    return alert;
}

bool cancelAlert(const AlertPtr& alert) {
    return alert && alert->cancel();
}

std::vector<AlertPtr> openAlerts(Stage& stage) {
    std::vector<AlertPtr> out;
    // Closed alerts are passed over, and the order of the layer's children is kept, which is why
    // back() is the topmost one.
    for (const auto& n : nativeLayer(stage, NativePart::Dialogs).children())
        if (auto a = std::dynamic_pointer_cast<Alert>(n); a && a->isOpen()) out.push_back(a);
    return out;
}

bool alertTakesKey(Runtime& runtime, const KeyEvent& key) {
    // The release of the key whose press cancelled an alert belongs to that alert too.
    std::optional<std::string>& pending = nativeState(runtime.stage()).keyThatClosedAnAlert;
    // Tested before looking for open alerts, because by the time of the release the alert is
    // usually gone and the app would otherwise see a lone key-up.
    if (key.phase == KeyPhase::Up && pending == key.keyName) {
        pending.reset();
        return true;
    }
    auto open = openAlerts(runtime.stage());
    if (open.empty()) return false;
    if (key.keyName == "back" && key.phase == KeyPhase::Down && runtime.device().platform != "ios") {
        // Noted before cancel, which runs the listener. If that shows a new alert, the release of
        // this press is still used up by the note.
        pending = key.keyName;
        open.back()->cancel();
    }
    // Other keys, and the back key on iOS, are swallowed without effect while an alert is open.
    return true;
}

}  // namespace engine
