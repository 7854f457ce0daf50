#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Notifications.h"

namespace engine {

// Where the app stands when a notification comes due or is tapped.
enum class AppRunState { Active, Suspended, Closed };

// A delivered notification waiting in the simulated notification shade.
struct ShadeEntry {
    int id = 0;
    long long deliveredAt = 0;
    std::string body;
    nlohmann::json custom = nlohmann::json::object();
};

// What the host must do after the user taps a shade entry.
struct ShadeTap {
    enum class Action {
        None,                // no such entry
        Dispatch,            // the app is in the foreground: dispatch(event)
        ResumeThenDispatch,  // raise the resume event, then dispatch(event)
        ColdStart,           // start the app with the event as launch arguments' "notification"
    };
    Action action = Action::None;
    NotificationEvent event;
};

// The simulated system's local notifications: the pending list, the shade, and the file
// <home>/notifications.json that keeps both between runs of the app.
class SimNotifications : public Notifications {
  public:
    // `mayPost` says whether the system may put a notification in the shade (Android 13's permission).
    SimNotifications(std::string file, std::function<long long()> wallSeconds,
                     std::function<bool()> mayPost = {});

    std::optional<int> schedule(long long seconds, std::string body, nlohmann::json custom) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() const override;
    void setHandler(NotificationHandler handler) override;

    // Called by the host every frame: delivers every notification due at `wallSeconds`, in due
    // order, to the app's handler ("active") or into the shade. Returns how many came due.
    int deliverDue(long long wallSeconds, AppRunState state);

    const std::vector<ShadeEntry>& shade() const { return shade_; }
    // The user clears the shade: every entry goes, none reaches the app.
    void clearShade();
    // Takes the entry out of the shade and says how the app receives it.
    ShadeTap tapShade(std::size_t index, AppRunState state);
    // Hands an event to the app's handler (nothing without a handler).
    void dispatch(const NotificationEvent& event);
    // The shade entries that arrived since the last call, for the banner.
    std::vector<ShadeEntry> takeArrivals();

    // Forgets everything in memory and reads the file again (after the home folder was wiped).
    void reload();

  private:
    // A file that is not a file, not JSON, or holds a field of the wrong type is kept aside (as
    // notifications-unreadable-<date>.json) and the phone starts with no notifications.
    void load();
    bool decode(const std::string& bytes, std::string& why);
    void save() const;

    std::string file_;
    std::function<long long()> wallSeconds_;
    std::function<bool()> mayPost_;
    NotificationHandler handler_;
    int nextId_ = 1;
    std::vector<ScheduledNotification> pending_;  // soonest first; equal times in scheduling order
    std::vector<ShadeEntry> shade_;               // newest first, as a phone's shade lists them
    std::vector<ShadeEntry> arrivals_;
};

}  // namespace engine
