#pragma once
// The phone's alert box: a title, a message and one or more buttons, modal over everything the app draws.
// The listener hears which button was clicked (numbered from 1) or that the alert was cancelled (from code,
// or by the Android back key). Drawn as a Material dialog on Android and as a UIKit alert on iOS; each
// button's label is a text object inside the button, so tapping the label taps the button.
//
//     showAlert(runtime, "(·_·)", "Estás seguro que deseas salir?", {"SI", "NO"}, [](const AlertEvent& e) {
//         if (e.clicked(1)) ...
//     });

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/input/KeyEvent.h"
#include "engine/native/PlatformLook.h"

namespace engine {

class Runtime;

enum class AlertAction { Clicked, Cancelled };

struct AlertEvent {
    AlertAction action = AlertAction::Clicked;
    int index = 0;  // the clicked button, from 1; 0 when cancelled
    bool clicked(int button) const { return action == AlertAction::Clicked && index == button; }
};

class Alert : public Group {
  public:
    Alert(Runtime& runtime, std::string title, std::string message, std::vector<std::string> buttons,
          std::function<void(const AlertEvent&)> listener);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttons() const { return buttons_; }
    bool isOpen() const { return open_; }

    // As a tap on button `index` (from 1): closes the alert, then tells the listener. False when the alert
    // is closed or there is no such button.
    bool click(int index);
    // The first button with this label.
    bool clickLabel(std::string_view label);
    // Closes without a click; the listener hears Cancelled. False when already closed.
    bool cancel();

    // The box itself (without the dimmed screen behind), in content coordinates.
    Rect box() const { return box_; }

  private:
    friend std::shared_ptr<Alert> showAlert(Runtime&, std::string, std::string, std::vector<std::string>,
                                            std::function<void(const AlertEvent&)>);
    void build();
    void buildMaterial(const PlatformLook& look);
    void buildIos(const PlatformLook& look);
    GroupPtr makeButton(int index, double width, double height, const PlatformLook& look);
    void placeBox(RoundedRect& box, const std::vector<NodePtr>& parts, double width, double height);
    void close(const AlertEvent& e);

    Runtime& runtime_;
    std::string title_, message_;
    std::vector<std::string> buttons_;
    std::function<void(const AlertEvent&)> listener_;
    bool open_ = true;
    Rect box_;
};

using AlertPtr = std::shared_ptr<Alert>;

// Shows an alert on top of every other; with no buttons it gets one "OK".
AlertPtr showAlert(Runtime& runtime, std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(const AlertEvent&)> listener = {});
// Cancels it (nothing for a closed or null alert).
bool cancelAlert(const AlertPtr& alert);
// The alerts on screen, the topmost last.
std::vector<AlertPtr> openAlerts(Stage& stage);
// The Android back key cancels the topmost alert; while any alert is open no key reaches the app.
// Installed as a key interceptor.
bool alertTakesKey(Runtime& runtime, const KeyEvent& key);

}  // namespace engine
