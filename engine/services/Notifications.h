#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/NotificationEvent.h"

namespace engine {

struct ScheduledNotification {
    int id = 0;
    long long dueAt = 0;  // wall-clock seconds since the epoch
    std::string body;
    nlohmann::json custom = nlohmann::json::object();
};

using NotificationHandler = std::function<void(const NotificationEvent&)>;

// Local notifications handed to the phone's system, which delivers them when they come due.
class Notifications {
  public:
    virtual ~Notifications() = default;

    // One notification due `seconds` from now (0 or less: due at once). The custom data must be a
    // JSON object (null counts as an empty one); the result is the notification's id, or empty when
    // it was refused.
    virtual std::optional<int> schedule(long long seconds, std::string body, nlohmann::json custom) = 0;
    virtual void cancelAll() = 0;
    // The notifications not yet delivered, soonest first.
    virtual std::vector<ScheduledNotification> pending() const = 0;
    // The app's handler: a notification that arrives in the foreground ("active") or that the user
    // tapped ("inactive").
    virtual void setHandler(NotificationHandler handler) = 0;
};

}  // namespace engine
