#pragma once
// The entry module: sets up the app's state on a runtime, registers the app-wide handlers (system
// events, tapped notifications, keys), writes the settings back on suspend and exit, and hands the
// back key to the scene on screen.

#include <memory>
#include <string_view>

#include "core/AppContext.h"
#include "core/Settings.h"

namespace brioluz {

class App {
  public:
    // Runs the start sequence. Nothing shows until the platform's application-start event.
    explicit App(engine::Runtime& runtime);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    AppContext& context() { return ctx_; }

  private:
    void onSystemEvent(const engine::SystemEvent& event);
    void openFromNotification(const engine::NotificationEvent& event);
    bool onKey(const engine::KeyEvent& event);
    void saveSettings(bool closing);

    AppContext ctx_;
};

// Installs the app on a runtime; the host keeps the result for the run.
std::unique_ptr<App> installApp(engine::Runtime& runtime);

}  // namespace brioluz
