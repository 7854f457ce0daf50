#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// A notification as the app receives it: in its handler, or in the launch arguments of a cold start.
struct NotificationEvent {
    // "active": it came due with the app in the foreground; "inactive": the user tapped it.
    std::string applicationState;
    int id = 0;
    std::string body;
    nlohmann::json custom = nlohmann::json::object();

    nlohmann::json toJson() const;
    static std::optional<NotificationEvent> fromJson(const nlohmann::json& j);
};

}  // namespace engine
