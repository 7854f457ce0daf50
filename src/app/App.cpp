/*
 * Connects the app to the engine: the constructor fills the shared context from the platform
 * services, defines the scenes and installs handlers for system events, keys and notifications.
 * From then on the handlers do the work: a start or an opened notification leads to the splash
 * scene, suspend and exit store the theme and settings, and the back key goes to the current
 * scene. The destructor takes the handlers out again.
 */
#include "app/App.h"

#include <cstdio>

#include "app/ScreenRegistry.h"
#include "content/Text.h"

namespace brioluz {

using engine::SystemEventType;

App::App(engine::Runtime& runtime) : ctx_(runtime) {
    engine::Services& services = runtime.services();
    if (services.system) {
        ctx_.platform = platformNamed(services.system->platform());
        ctx_.targetAppStore = storeNamed(services.system->targetStore());
        ctx_.isSimulator = services.system->isSimulator();
    }
    // On other targets the context's pointer is not set here, and the checks on it skip the
    // notification handler.
    if (ctx_.targetAppStore == Store::Google || ctx_.targetAppStore == Store::Apple || ctx_.isSimulator ||
        ctx_.platform == Platform::Linux) {
        ctx_.notifications = services.notifications;
    }
    ctx_.session.quoteSize = quoteSizeFor(runtime.stage().visibleWidth());

    // Whole seconds: two starts within the same second get the same seed.
    runtime.random().seed(static_cast<std::uint64_t>(runtime.wallClock().seconds()));

    if (auto* control = services.control) {
        control->setStatusBar(false, engine::StatusBarStyle::Default);
        // Old Android versions only dim the system bars; newer ones hide them until swiped in.
        const std::optional<int> api = services.system ? services.system->androidApiLevel() : std::nullopt;
        // A missing API level counts as new: 18 gives LowProfile, 19 or none gives
        // ImmersiveSticky.
        control->setSystemUiMode(api && *api < 19 ? engine::SystemUiMode::LowProfile
                                                  : engine::SystemUiMode::ImmersiveSticky);
    }

    // The scenes come before the handlers, which may go to the splash scene as soon as an event
    // arrives.
    defineScenes(ctx_);
    if (ctx_.notifications) {
        ctx_.notifications->setHandler(
            [this](const engine::NotificationEvent& e) { openFromNotification(e); });
    }
    runtime.setSystemEventHandler([this](const engine::SystemEvent& e) { onSystemEvent(e); });
    runtime.setKeyHandler([this](const engine::KeyEvent& e) { return onKey(e); });
}

App::~App() {
    // The handlers hold this, so they must be gone before the App is.
    ctx_.runtime.setSystemEventHandler({});
    ctx_.runtime.setKeyHandler({});
    if (ctx_.notifications) ctx_.notifications->setHandler({});
}

void App::openFromNotification(const engine::NotificationEvent& event) {
    if (event.applicationState != "inactive") return;
    ctx_.manageStatusBar();
    ctx_.session.openedFromReminder = true;
    engine::SceneParams params = engine::SceneParams::object();
    // Only these three keys are passed on, and one the notification lacks is left out instead of
    // being added empty.
    for (const char* key : {"id", "type", "category"}) {
        if (event.custom.contains(key)) params[key] = event.custom[key];
    }
    params["cameFrom"] = "notif";
    ctx_.scenes().gotoScene(std::string(scene::splash), {0, params});
}

void App::onSystemEvent(const engine::SystemEvent& event) {
    // The scene hears the event first, so what it changes on suspend or exit is in place before
    // the settings are stored.
    if (engine::Scene* current = ctx_.scenes().current()) current->onSystemEvent(event);
    engine::Timers& timers = ctx_.runtime.timers();
    engine::TimerHandle& topUp = ctx_.session.reminderTopUp;
    switch (event.type) {
        case SystemEventType::ApplicationStart:
            // A notification already in the context is kept, not asked for again.
            if (!ctx_.launchNotification) ctx_.launchNotification = ctx_.runtime.launchNotification();
            if (ctx_.launchNotification) {
                openFromNotification(*ctx_.launchNotification);
            } else {
                ctx_.scenes().gotoScene(std::string(scene::splash), {0, engine::SceneParams::object()});
            }
            break;
        case SystemEventType::ApplicationSuspend:
            ctx_.storeTheme();
            if (topUp) timers.pause(topUp);
            saveSettings(false);
            break;
        case SystemEventType::ApplicationResume:
            if (topUp) timers.resume(topUp);
            break;
        case SystemEventType::ApplicationExit:
            if (topUp) timers.cancel(topUp);
            ctx_.storeTheme();
            if (ctx_.scenes().current()) saveSettings(true);
            ctx_.runtime.setSystemEventHandler({});
            break;
    }
}

void App::saveSettings(bool closing) {
    QuoteDatabase& quotes = ctx_.session.quotes;
    // Comes before the early returns, so the database is closed even when there is nothing to
    // store.
    if (closing && quotes.db().isOpen()) quotes.close();
    // Only a run that got past the splash has settings of its own to store.
    const engine::SceneManager& scenes = ctx_.runtime.scenes();
    if (!scenes.exists(std::string(scene::home)) && !scenes.exists(std::string(scene::viewer))) return;
    auto* prefs = ctx_.services().preferences;
    if (!prefs) return;
    const RunMarks marks{closing, ctx_.session.openedFromReminder, ctx_.session.viewerVisited};
    // A refused write is logged and not tried again here.
    if (!prefs->write(kSettingsCategory, settingsToWrite(ctx_.currentSettings(), marks))) {
        std::fprintf(stderr, "saveSettings: the preference store refused the write\n");
    }
}

bool App::onKey(const engine::KeyEvent& event) {
    if (event.phase == engine::KeyPhase::Down && event.keyName == "back") {
        // What a screen opened is closed once it is no longer on view; its close would otherwise take the
        // key on the next screen.
        ctx_.overlays.closeAllBut(ctx_.scenes().currentName());
        if (engine::Scene* current = ctx_.scenes().current()) current->onBackListener();
    } else if (event.phase == engine::KeyPhase::Down && event.keyName == "f" && ctx_.isSimulator) {
        const std::string name = "Screenshot_" + std::to_string(ctx_.runtime.wallClock().seconds()) + ".png";
        if (auto path = ctx_.services().files->path(name, engine::BaseDirectory::Documents)) {
            ctx_.runtime.renderer().saveStage(ctx_.runtime.stage(), *path);
        }
    }
    // Reports each key as handled, used or not.
    return true;
}

// The caller owns the App and must keep it as long as the runtime should deliver events to it.
std::unique_ptr<App> installApp(engine::Runtime& runtime) {
    return std::make_unique<App>(runtime);
}

}  // namespace brioluz
