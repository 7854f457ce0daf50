#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kPostNotifications = "android.permission.POST_NOTIFICATIONS";

// Android run-time permissions.
class Permissions {
  public:
    virtual ~Permissions() = default;

    virtual std::vector<std::string> granted() const = 0;
    // Asks the user through the system's prompt; the answer, when one comes, goes to the callback.
    // The urgency ("Low", "Normal", "High") says how strongly the system may present the prompt.
    virtual void request(std::string_view permission, std::string_view urgency = "Normal",
                         std::function<void(bool granted)> onAnswer = {}) = 0;

    bool isGranted(std::string_view permission) const;
};

}  // namespace engine
