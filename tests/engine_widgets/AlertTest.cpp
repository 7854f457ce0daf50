/*
 * Checks the native-style alert by showing it on a simulated device and driving it with touches,
 * keys and calls from code. An alert ends in a click, which tells its listener the button's
 * number, or in a cancel; both take it off the stage's list of open alerts. The tests count what
 * the listener hears and what reaches the app underneath, so a second event or a leaked touch
 * shows up as a wrong count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetHost.h"
#include "engine/display/Display.h"
#include "engine/native/Alert.h"

using namespace engine;
using engine::testing::WidgetHost;

namespace {

// The centre of the text object showing `label` inside the alert.
Point labelCentre(const Alert& alert, const std::string& label) {
    // Looks two levels down: children of the alert that are groups, then texts directly inside
    // them. Text placed straight on the alert or nested deeper is not found.
    for (const auto& n : alert.children()) {
        auto g = std::dynamic_pointer_cast<Group>(n);
        if (!g) continue;
        for (const auto& c : g->children()) {
            auto t = std::dynamic_pointer_cast<Text>(c);
            if (t && t->text() == label) {
                Rect b = t->contentBounds();
                return {b.centerX(), b.centerY()};
            }
        }
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the caller goes on with a default point.
    ADD_FAILURE() << "no label " << label;
    return {};
}

}  // namespace

// A tap on a label clicks its button: the listener gets the button's number from 1, after the alert is gone.
TEST(Alert, TappedButtonGivesItsNumberOnEveryPlatform) {
    for (const char* device : {"android", "iphone"}) {
        for (int button = 1; button <= 3; ++button) {
            WidgetHost phone(*findDevice(device));
            std::vector<AlertEvent> heard;
            // 99 stands for "listener not called yet"; starting from 0 would look the same as the
            // expected result, no alert left open.
            std::size_t openWhenHeard = 99;
            const std::vector<std::string> labels = {"Primero", "¡Segundo!", "Tercero"};
            auto alert = showAlert(phone.runtime(), "¿Tres botones?", "Uno de ellos, por favor.", labels,
                                   [&](const AlertEvent& e) {
                                       heard.push_back(e);
                                       openWhenHeard = openAlerts(phone.stage()).size();
                                   });
            phone.host.advance(200);
            // Buttons count from 1 and the vector from 0, so button 3 is labels[2], "Tercero".
            Point at = labelCentre(*alert, labels[button - 1]);
            phone.host.press(at);
            phone.host.release(at);
            ASSERT_EQ(heard.size(), 1u) << device << button;
            EXPECT_TRUE(heard[0].clicked(button)) << device << " got " << heard[0].index;
            EXPECT_EQ(openWhenHeard, 0u);
            EXPECT_FALSE(alert->isOpen());
        }
    }
}

// Nothing under an open alert takes a touch, the overlay layer included; a finger that slides off a button
// before lifting clicks nothing.
TEST(Alert, IsModalAndADraggedOffPressClicksNothing) {
    WidgetHost phone;
    int below = 0;
    // Centred at (384, 512) and 768 by 1024 in size, the cover spans 0 to 768 across and 0 to 1024
    // down, so both the tap at (384, 100) and the buttons lie over it.
    auto cover = newRect(&phone.stage().overlay(), 384, 512, 768, 1024);
    cover->onTouch = [&](const TouchEvent&) { return ++below, true; };
    int heard = 0;
    auto alert =
        showAlert(phone.runtime(), "(·_·)", "¿Modal?", {"SI", "NO"}, [&](const AlertEvent&) { ++heard; });
    phone.host.press({384, 100});
    phone.host.release({384, 100});
    EXPECT_EQ(below, 0);
    Point si = labelCentre(*alert, "SI");
    phone.host.press(si);
    // The press starts on SI but lifts 300 units lower; the click depends on where the finger
    // lifts as well as where it landed.
    phone.host.move({si.x, si.y + 300});
    phone.host.release({si.x, si.y + 300});
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(alert->isOpen());
}

TEST(Alert, CancelFromCodeOrBackKeyOnAndroid) {
    struct Case {
        const char* device;
        bool byKey;
        bool cancelled;
    };
    // Cancelling from code works on both devices. The back key cancels only on Android; on the
    // iPhone the alert stays open and its listener hears nothing, yet the key still does not get
    // through to the app's handler.
    for (const Case& c : std::vector<Case>{{"android", false, true},
                                           {"iphone", false, true},
                                           {"android", true, true},
                                           {"iphone", true, false}}) {
        WidgetHost phone(*findDevice(c.device));
        int appKeys = 0;
        phone.runtime().setKeyHandler([&](const KeyEvent&) { return ++appKeys, true; });
        std::vector<AlertEvent> heard;
        auto alert = showAlert(phone.runtime(), "Aviso", "Un mensaje.", {"Ok"},
                               [&](const AlertEvent& e) { heard.push_back(e); });
        if (c.byKey) {
            phone.host.pressKey("back");
        } else {
            EXPECT_TRUE(cancelAlert(alert));
            // The first call has closed the alert, so this one reports false and must not reach
            // the listener again: the count below stays at 1.
            EXPECT_FALSE(cancelAlert(alert)) << "only once";
        }
        EXPECT_EQ(appKeys, 0) << "the key stays with the alert";
        ASSERT_EQ(heard.size(), c.cancelled ? 1u : 0u) << c.device << c.byKey;
        if (c.cancelled) {
            EXPECT_EQ(heard[0].action, AlertAction::Cancelled);
        }
        EXPECT_EQ(alert->isOpen(), !c.cancelled);
    }
}

// A listener may show the next alert; a label click from code works like a tap.
TEST(Alert, ListenerCanChainAnotherAlert) {
    WidgetHost phone;
    std::vector<int> heard;
    showAlert(phone.runtime(), "Primera", "¿Otra?", {"SÍ", "NO"}, [&](const AlertEvent& e) {
        heard.push_back(e.index);
        // No labels are given, so the alert supplies a single "OK" button, which is number 1.
        showAlert(phone.runtime(), "Listo", "", {}, [&](const AlertEvent& e2) { heard.push_back(e2.index); });
    });
    // The click runs the listener before it returns, so the second alert is already up on the next
    // line. The first has left the list by then, which is why only one is open.
    ASSERT_TRUE(openAlerts(phone.stage()).front()->clickLabel("NO"));
    auto open = openAlerts(phone.stage());
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->buttons(), std::vector<std::string>{"OK"});
    EXPECT_FALSE(open[0]->clickLabel("NO"));
    EXPECT_TRUE(open[0]->click(1));
    // 2 is NO in the first alert and 1 is OK in the second; the failed click on "NO" in between
    // added nothing.
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
}
