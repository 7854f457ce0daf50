/*
 * Carries a notification to JSON and back, with the body under the key "alert".
 */
#include "engine/services/NotificationEvent.h"

namespace engine {

nlohmann::json NotificationEvent::toJson() const {
    return {{"applicationState", applicationState}, {"id", id}, {"alert", body}, {"custom", custom}};
}

std::optional<NotificationEvent> NotificationEvent::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    NotificationEvent e;
    e.applicationState = j.value("applicationState", "");
    e.id = j.value("id", 0);
    e.body = j.value("alert", "");
    // A missing "custom", or one that is not an object, leaves the default empty object in place.
    if (auto it = j.find("custom"); it != j.end() && it->is_object()) e.custom = *it;
    return e;
}

}  // namespace engine
