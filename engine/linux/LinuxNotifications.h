#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/linux/DesktopNotifier.h"
#include "engine/linux/PendingNotifications.h"
#include "engine/services/Notifications.h"

namespace engine {

// Local notifications on a Linux phone. Scheduled ones wait in the shared pending file; when one comes
// due, the running app takes it: in the foreground it goes straight to the app's handler ("active"), in
// the background to the notification server, whose tap comes back through onTapped. While the app is
// closed the companion (<program> --deliver-due) delivers them.
class LinuxNotifications : public Notifications {
  public:
    // `notifier` may be null (no session bus): due notifications then reach the app only in the foreground.
    LinuxNotifications(std::string pendingFile, std::function<long long()> wallSeconds,
                       std::unique_ptr<DesktopNotifier> notifier, std::string title);

    std::optional<int> schedule(long long seconds, std::string body, nlohmann::json custom) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() const override;
    void setHandler(NotificationHandler handler) override;

    // Once a second or so: what came due, to the app or to the server.
    void deliverDue(bool foreground);
    // The host's part of a tap on a notification the app showed: resume the app, then dispatch().
    std::function<void(const NotificationEvent&)> onTapped;
    void dispatch(const NotificationEvent& event);

    // Wall-clock seconds of the soonest pending one.
    std::optional<long long> nextDue() const;

  private:
    PendingNotifications store_;
    std::function<long long()> wallSeconds_;
    std::unique_ptr<DesktopNotifier> notifier_;
    std::string title_;
    NotificationHandler handler_;
    std::map<std::uint32_t, NotificationEvent> shown_;  // by the server's id
    mutable std::optional<long long> nextDue_;
    mutable long long nextDueReadAt_ = -1;
};

// A delivered notification as an event for the app.
NotificationEvent notificationEvent(const ScheduledNotification& n, const char* applicationState);

}  // namespace engine
