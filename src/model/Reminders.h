#pragma once
// The daily reminders: keeping a batch of quote notifications handed to the phone.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PreferenceStore.h"

namespace brioluz {

struct AppContext;
struct ReminderSettings;

// The stored keys of the reminder settings (notifSchedule only once one is chosen).
std::vector<engine::Preference> reminderPreferences(const ReminderSettings& r);
// Writes the reminder settings to the store at once, so that what has been handed to the phone (the
// latest reminder's time, the cadence, the sources, on or off) survives the app being killed.
void storeReminders(AppContext& ctx);

// Starts a top-up of the scheduled reminders when they are on, the phone lets the app post
// notifications, none is running and no more than half of the horizon is still scheduled. One reminder
// is handed over at once and one more every 3000 ms, until the latest lies beyond the horizon.
// `firstDelay`: seconds from the reference time to the first reminder (the settings screen's save);
// `referenceTime`: the clock time that stands for the present throughout the top-up (now by default).
void manageNotification(AppContext& ctx, std::optional<double> firstDelay = std::nullopt,
                        std::optional<double> referenceTime = std::nullopt);

// Cancels and clears the running top-up, if any.
void stopTopUp(AppContext& ctx);

// Android 13 and later post notifications only with the user's permission.
bool lacksNotificationPermission(const AppContext& ctx);

// The quote a reminder carries: its id as the database writes it, and its phrase as stored.
struct ReminderQuote {
    std::string id;
    std::string phrase;
};
// A random quote from the sources of notifCateg; up to four draws when a draw finds no row. Nothing when
// the database cannot be read or no quote matches.
std::optional<ReminderQuote> pickReminderQuote(AppContext& ctx);

// The custom data a reminder hands back when tapped: the viewer opens the whole collection on the quote.
nlohmann::json reminderCustomData(std::string_view id);

}  // namespace brioluz
