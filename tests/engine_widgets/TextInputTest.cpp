#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetHost.h"
#include "engine/native/Alert.h"
#include "engine/native/Keyboard.h"
#include "engine/native/TextBox.h"
#include "engine/native/TextField.h"

using namespace engine;
using engine::testing::WidgetHost;

namespace {

struct Inputs {
    explicit Inputs(const DeviceProfile& device = defaultDevice()) : phone(device) { listen(); }
    WidgetHost phone;
    std::shared_ptr<TextField> field = newTextField(phone.runtime(), 384, 300, 400);
    std::shared_ptr<TextBox> box = newTextBox(phone.runtime(), 384, 500, 400, 150);
    std::vector<std::string> log;

    void listen() {
        field->setPlaceholder("Type here");
        for (TextInput* input : {static_cast<TextInput*>(field.get()), static_cast<TextInput*>(box.get())}) {
            std::string who = input == field.get() ? "field " : "box ";
            input->listener = [this, who](const EditEvent& e) {
                static const char* names[] = {"began", "editing", "submitted", "ended"};
                std::string line = who + names[static_cast<int>(e.phase)];
                if (e.phase == EditPhase::Editing) line += " " + e.text;
                log.push_back(line);
            };
        }
    }
    Keyboard& keyboard() { return Keyboard::of(phone.runtime()); }
    void tap(const TextInput& input) {
        phone.host.press({input.x(), input.y()});
        phone.host.release({input.x(), input.y()});
    }
};

}  // namespace

// Focus comes with a tap, goes to the other input (ended before began) and away from code; the return key
// submits in the field and starts a new line in the box.
TEST(TextInput, EventOrderAndWhatReturnDoes) {
    Inputs in;
    in.tap(*in.field);
    EXPECT_TRUE(in.field->focused());
    in.keyboard().typeText("amor");
    in.keyboard().pressKey("enter");
    in.tap(*in.box);
    EXPECT_FALSE(in.field->findByName("caret")->visible()) << "the caret leaves with the focus";
    EXPECT_TRUE(in.box->findByName("caret")->visible());
    in.keyboard().typeText("Hola");
    in.keyboard().pressKey("enter");
    in.keyboard().typeText("mundo");
    setKeyboardFocus(in.phone.runtime(), nullptr);
    EXPECT_EQ(in.log, (std::vector<std::string>{
                          "field began", "field editing amor", "field submitted", "field ended", "box began",
                          "box editing Hola", "box editing Hola\n", "box editing Hola\nmundo", "box ended"}));
    EXPECT_EQ(in.field->text(), "amor");
    EXPECT_FALSE(in.keyboard().typeText("x")) << "no focus, nothing typed";
    EXPECT_EQ(in.box->text(), "Hola\nmundo");
}

TEST(TextInput, EditsByCharactersWithTheCaret) {
    Inputs in;
    in.field->setFocus(true);
    in.keyboard().typeText("acción");
    in.keyboard().erase(1);
    EXPECT_EQ(in.field->text(), "acció");
    in.keyboard().pressKey("left");
    in.keyboard().pressKey("left");
    in.keyboard().typeText("ñ");
    in.keyboard().pressKey("delete");
    EXPECT_EQ(in.field->text(), "accñó");
    in.keyboard().pressKey("home");
    in.keyboard().typeText("¡");
    EXPECT_EQ(in.field->text(), "¡accñó");
    // Pasted line breaks become spaces in a one-line field.
    in.keyboard().pressKey("end");
    in.keyboard().typeText(" y\nmás");
    EXPECT_EQ(in.field->text(), "¡accñó y más");
    EXPECT_FALSE(in.keyboard().erase(0));
    in.field->setText("");
    EXPECT_FALSE(in.keyboard().erase(3)) << "nothing left to erase";
}

// The panel slides up with the focus and down without it; taps on its keys type, shift gives one capital.
TEST(TextInput, OnScreenKeyboardSlidesAndTypes) {
    for (const char* device : {"android", "iphone"}) {
        Inputs in(*findDevice(device));
        auto& field = in.field;
        field->setFocus(true);
        Keyboard& k = Keyboard::of(in.phone.runtime());
        Rect screen = in.phone.stage().area().visibleBounds();
        EXPECT_TRUE(k.shown());
        in.phone.host.advance(Keyboard::slideMs + 20);
        EXPECT_NEAR(k.y(), screen.yMax() - k.panelHeight(), 1e-9) << device;
        EXPECT_GT(k.panelHeight(), screen.height * 0.25) << device;
        EXPECT_LT(k.panelHeight(), screen.height * 0.5) << device;

        auto tapKey = [&](const std::string& name) {
            auto key = k.findByName("key " + name);
            if (!key) return;
            Rect b = key->contentBounds();
            in.phone.host.press({b.centerX(), b.centerY()});
            in.phone.host.release({b.centerX(), b.centerY()});
        };
        tapKey("shift");
        tapKey("S");
        tapKey("í");
        EXPECT_EQ(field->text(), "S") << "no í on the letters page";
        tapKey("i");
        tapKey("symbols");
        tapKey("!");
        EXPECT_EQ(field->text(), "Si!") << device;

        field->setFocus(false);
        EXPECT_FALSE(k.shown());
        in.phone.host.advance(Keyboard::slideMs + 20);
        EXPECT_FALSE(k.visible());
    }
}

// The desktop's keys while a field has the focus: typed text and Backspace edit, Esc stays the app's back
// key, character keys do not reach the app; with no focus every key is the app's.
TEST(TextInput, DesktopKeysEditTheFocusedField) {
    Inputs in;
    std::vector<std::string> appKeys;
    in.phone.runtime().setKeyHandler([&](const KeyEvent& k) {
        if (k.phase == KeyPhase::Down) appKeys.push_back(k.keyName);
        return true;
    });
    auto hostKey = [&](const std::string& name, const std::string& host) {
        KeyEvent e{name, KeyPhase::Down, host};
        in.phone.host.key(e);
        e.phase = KeyPhase::Up;
        in.phone.host.key(e);
    };
    EXPECT_FALSE(in.phone.host.typeText("x"));
    in.field->setFocus(true);
    EXPECT_TRUE(in.phone.host.typeText("canción"));
    hostKey("f", "f");
    hostKey("back", "backspace");
    hostKey("left", "left");
    hostKey("back", "backspace");
    hostKey("back", "escape");
    EXPECT_EQ(in.field->text(), "cancó");
    EXPECT_EQ(appKeys, std::vector<std::string>{"back"});
    // A key pressed by name, as a flow does: enter submits.
    in.log.clear();
    in.phone.host.pressKey("enter");
    EXPECT_EQ(in.log, std::vector<std::string>{"field submitted"});
    // An alert over the field keeps typing and editing keys from it.
    auto alert = showAlert(in.phone.runtime(), "Oops!", "", {"Ok"});
    in.phone.host.typeText("x");
    hostKey("back", "backspace");
    EXPECT_EQ(in.field->text(), "cancó");
    alert->click(1);
    in.field->setFocus(false);
    hostKey("f", "f");
    EXPECT_EQ(appKeys, (std::vector<std::string>{"back", "f"}));
}

// Text longer than the input slides (a field) or scrolls (a box) so the caret stays inside; moving the caret
// back brings the start into view again.
TEST(TextInput, CaretStaysInViewAsTheTextOutgrowsTheInput) {
    Inputs in;
    auto inside = [](const TextInput& input) {
        Rect c = input.caretBounds();
        Rect box{input.x() - input.boxWidth() / 2 - 3, input.y() - input.boxHeight() / 2,
                 input.boxWidth() + 6, input.boxHeight()};
        return box.contains({c.x, c.y}) && box.contains({c.xMax(), c.yMax()});
    };
    in.field->setFocus(true);
    in.keyboard().typeText("Lo que no te mata te hace más fuerte, y lo que te hace fuerte te hace libre");
    EXPECT_TRUE(inside(*in.field));
    in.keyboard().pressKey("home");
    EXPECT_TRUE(inside(*in.field));
    EXPECT_NEAR(in.field->caretBounds().x, in.field->x() - in.field->boxWidth() / 2, 20);

    in.box->setFocus(true);
    for (int i = 0; i < 8; ++i) {
        in.keyboard().typeText("Una línea más");
        in.keyboard().pressKey("enter");
        EXPECT_TRUE(inside(*in.box)) << i;
    }
    double bottom = in.box->caretBounds().y;
    for (int i = 0; i < 8; ++i)
        in.keyboard().pressKey("up");
    EXPECT_TRUE(inside(*in.box));
    EXPECT_LT(in.box->caretBounds().y, bottom);
    in.keyboard().typeText("¡");
    EXPECT_EQ(in.box->text().substr(0, 3), "¡U") << "eight lines up is the first line";
}

// An input that is not being edited shows the beginning of its text, however long (a text set from code
// leaves the caret at its end); the focus brings the caret into view, and losing it the beginning again.
TEST(TextInput, UnfocusedInputsShowTheBeginningOfTheirText) {
    Inputs in;
    auto textBounds = [](const TextInput& input) {
        for (const NodePtr& clip : input.children()) {
            if (clip->kind() != NodeKind::Group) continue;
            for (const NodePtr& n : static_cast<const Group&>(*clip).children()) {
                if (n->kind() == NodeKind::Text && static_cast<const Text&>(*n).text() == input.text())
                    return n->contentBounds();
            }
        }
        ADD_FAILURE() << "no text node";
        return Rect{};
    };
    in.field->setText("Lo que no te mata te hace más fuerte, y lo que te hace fuerte te hace libre");
    std::string lines;
    for (int i = 0; i < 8; ++i)
        lines += "Una línea más\n";
    in.box->setText(lines + "y la última");
    // Where the text begins: its left edge in the field, its top in the box, against the input's own.
    auto start = [&](const TextInput& input) {
        const Rect t = textBounds(input);
        return input.multiline() ? t.y - (input.y() - input.boxHeight() / 2)
                                 : t.x - (input.x() - input.boxWidth() / 2);
    };
    for (TextInput* input :
         {static_cast<TextInput*>(in.field.get()), static_cast<TextInput*>(in.box.get())}) {
        EXPECT_NEAR(start(*input), 0, 12) << input->name();
        input->setFocus(true);
        EXPECT_LT(start(*input), -40) << input->name() << ": moved to bring the caret at the end into view";
        input->setFocus(false);
        EXPECT_NEAR(start(*input), 0, 12) << input->name();
    }
}

// A tap on the text puts the caret where the finger lifted, in a field and in a box.
TEST(TextInput, TapPlacesTheCaret) {
    Inputs in;
    in.field->setText("amor eterno");
    in.tap(*in.field);
    Point beforeText{in.field->x() - in.field->boxWidth() / 2 + 6, in.field->y()};
    in.phone.host.press(beforeText);
    in.phone.host.release(beforeText);
    in.keyboard().typeText("¡");
    EXPECT_EQ(in.field->text(), "¡amor eterno");

    in.box->setText("uno\ndos\ntres");
    in.box->setFocus(true);
    Rect end = in.box->caretBounds();  // after "tres", on the third line
    Point onFirstLine{end.x + 200, end.y - 2 * end.height + end.height / 2};
    in.phone.host.press(onFirstLine);
    in.phone.host.release(onFirstLine);
    in.keyboard().typeText("!");
    EXPECT_EQ(in.box->text(), "uno!\ndos\ntres");
}
