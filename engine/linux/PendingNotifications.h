#pragma once
// The phone's list of scheduled notifications in one JSON file, shared by the running app and the
// companion that delivers reminders while the app is closed (<program> --deliver-due). Every change reads,
// changes and atomically replaces the file under an exclusive lock on a lock file beside it, so the two
// never hand the same notification out twice, and a change made by one is seen by the other.
//   {"nextId": 4, "pending": [{"id": 3, "dueAt": 1767000000, "alert": "...", "custom": {...}}]}

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Notifications.h"

namespace engine {

class PendingNotifications {
  public:
    explicit PendingNotifications(std::string file);

    // Adds one; its id, or empty when the file could not be written.
    std::optional<int> add(long long dueAt, std::string body, nlohmann::json custom);
    bool clear();
    // Soonest first.
    std::vector<ScheduledNotification> list() const;
    // Takes every notification due at `now` out of the list, soonest first; what could not be taken
    // (the file would not save) stays for the next call.
    std::vector<ScheduledNotification> takeDue(long long now);
    // Returns one that was taken but could not be shown, with its id and time, for the next try.
    bool putBack(const ScheduledNotification& n);

    const std::string& file() const { return file_; }

  private:
    struct State {
        int nextId = 1;
        std::vector<ScheduledNotification> pending;
    };
    // Runs `change` on the state under the lock and saves it when it returns true.
    bool update(const std::function<bool(State&)>& change);
    State load() const;
    bool save(const State& state) const;

    std::string file_;
    std::string lockFile_;
};

}  // namespace engine
