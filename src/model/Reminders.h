#pragma once
// The daily reminders: keeping a batch of quote notifications handed to the phone.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/services/PreferenceStore.h"
#include "model/Platform.h"
#include "model/QuoteDatabase.h"

namespace brioluz {

// The preference category that holds every stored setting of the app.
inline constexpr std::string_view kSettingsCategory = "app";

// The reminder settings as the run holds them; stored under the "notif*" keys.
struct ReminderSettings {
    double notifFrequency = 86400;
    double notifTime = 0;
    int notifStatus = 1;
    std::optional<std::vector<std::string>> notifCateg;  // absent: all quotes
    std::optional<std::string> notifSchedule;
};

// What the top-up uses of the running app. It holds references: it lives no longer than the app's
// context, and the timer of a running top-up is cancelled before the context goes.
struct ReminderContext {
    engine::Runtime& runtime;
    // Absent on builds for stores without local notifications.
    engine::Notifications* notifications = nullptr;
    Platform platform = Platform::Other;
    QuoteDatabase& quotes;
    ReminderSettings& settings;
    engine::TimerHandle& topUpTimer;
};

// The stored keys of the reminder settings (notifSchedule only once one is chosen).
std::vector<engine::Preference> reminderPreferences(const ReminderSettings& r);
// Writes the reminder settings to the store at once, so that what has been handed to the phone (the
// latest reminder's time, the cadence, the sources, on or off) survives the app being killed.
void storeReminders(const ReminderContext& ctx);

// Starts a top-up of the scheduled reminders when they are on, the phone lets the app post
// notifications, none is running and no more than half of the horizon is still scheduled. One reminder
// is handed over at once and one more every 3000 ms, until the latest lies beyond the horizon.
// `firstDelay`: seconds from the reference time to the first reminder (the settings screen's save);
// `referenceTime`: the clock time that stands for the present throughout the top-up (now by default).
void manageNotification(const ReminderContext& ctx, std::optional<double> firstDelay = std::nullopt,
                        std::optional<double> referenceTime = std::nullopt);

// Cancels and clears the running top-up, if any.
void stopTopUp(const ReminderContext& ctx);

// Android 13 and later post notifications only with the user's permission.
bool lacksNotificationPermission(const ReminderContext& ctx);

// The quote a reminder carries: its id as the database writes it, and its phrase as stored.
struct ReminderQuote {
    std::string id;
    std::string phrase;
};
// A random quote from the sources of notifCateg; up to four draws when a draw finds no row. Nothing when
// the database cannot be read or no quote matches.
std::optional<ReminderQuote> pickReminderQuote(const ReminderContext& ctx);

// The custom data a reminder hands back when tapped: the viewer opens the whole collection on the quote.
nlohmann::json reminderCustomData(std::string_view id);

}  // namespace brioluz
