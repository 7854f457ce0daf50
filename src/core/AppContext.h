#pragma once
// The process-wide state of the app: the phone's services and identity as the entry module sets them
// up, the theme, the overlay stack and the run's session, handed to every screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/OverlayStack.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/NotificationEvent.h"
#include "look/Palette.h"
#include "model/Platform.h"
#include "model/Sharing.h"

namespace brioluz {

class OrientationCover;

struct AppContext {
    explicit AppContext(engine::Runtime& rt);
    ~AppContext();

    engine::Runtime& runtime;
    Platform platform = Platform::Other;
    Store targetAppStore = Store::None;
    bool isSimulator = false;
    std::optional<engine::NotificationEvent> launchNotification;
    // Absent on builds for stores without local notifications: no reminder is ever scheduled.
    engine::Notifications* notifications = nullptr;
    Colors c;
    // The run state: quote data, stored settings, reminder top-up, what screens leave for each other.
    Session session;
    // The popups, panels and windows open over the screens.
    OverlayStack overlays;
    // Installed by the splash on phones; stays with the stage for the rest of the run.
    std::shared_ptr<OrientationCover> orientationCover;

    engine::Services& services() { return runtime.services(); }

    // The phone's system shows the reminders the app schedules (Android, iOS and Linux phones).
    bool platformShowsReminders() const {
        return platform == Platform::Android || platform == Platform::Ios || platform == Platform::Linux;
    }
    // The app came from an app store, which rates it and lists the maker's other apps. Linux phones install
    // apps from their distribution.
    bool installedFromStore() const { return platform != Platform::Linux; }
    engine::SceneManager& scenes() { return runtime.scenes(); }

    // The settings as the app holds them now (the session and the theme).
    Settings currentSettings() const;
    // Takes settings into the session and the theme.
    void applySettings(const Settings& s);
    // Reads the stored settings (or stores the first-run values) and applies them, once per process
    // start; true for a returning user.
    bool loadSettings();

    // Makes `index` the current theme and writes it to the store at once, so a kill keeps it.
    void chooseTheme(int index);
    // Called by chooseTheme() once the theme is current (work that follows the theme's colours).
    std::function<void()> onThemeChosen;
    // Writes the current theme's index to the store.
    void storeTheme();

    // Shows the status bar in its light, transparent style from now on.
    void manageStatusBar();

    // What the rating asks, sharing and the reminder top-up use of the app.
    RatingContext ratingContext() { return {runtime, platform, targetAppStore, session.rating}; }
    ShareContext shareContext() { return {runtime, platform, targetAppStore}; }
    ReminderContext reminderContext() {
        return {runtime, notifications, platform, session.quotes, session.reminders, session.reminderTopUp};
    }

  private:
    bool settingsRead_ = false;
    bool returningUser_ = false;
};

}  // namespace brioluz
