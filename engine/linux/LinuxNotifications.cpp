/*
 * Schedules notifications into the pending store and delivers them when their wall-clock time
 * comes. deliverDue, called repeatedly, checks a cached due time, takes the due entries out of the
 * store and passes each to the handler or the notifier. What the notifier shows is remembered in
 * shown_ under its id, so that a tap can be turned back into an event for onTapped.
 */
#include "engine/linux/LinuxNotifications.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

NotificationEvent notificationEvent(const ScheduledNotification& n, const char* applicationState) {
    return {applicationState, n.id, n.body, n.custom};
}

LinuxNotifications::LinuxNotifications(std::string pendingFile, std::function<long long()> wallSeconds,
                                       std::unique_ptr<DesktopNotifier> notifier, std::string title)
    : store_(std::move(pendingFile)),
      wallSeconds_(std::move(wallSeconds)),
      notifier_(std::move(notifier)),
      title_(std::move(title)) {
    if (!notifier_) return;
    // Both callbacks capture this, so the object must stay at its address while the notifier can
    // call them. An unknown id or an action other than "default" is ignored.
    notifier_->onAction = [this](std::uint32_t id, const std::string& action) {
        auto it = shown_.find(id);
        if (it == shown_.end() || action != "default") return;
        NotificationEvent event = std::move(it->second);
        // Removed before onTapped runs, so a second action or a close for the same id finds no
        // event to report.
        shown_.erase(it);
        event.applicationState = "inactive";
        if (onTapped) onTapped(event);
    };
    notifier_->onClosed = [this](std::uint32_t id) { shown_.erase(id); };
}

std::optional<int> LinuxNotifications::schedule(long long seconds, std::string body, nlohmann::json custom) {
    if (custom.is_null()) custom = nlohmann::json::object();
    if (!custom.is_object()) {
        std::fprintf(stderr, "notifications: custom data must be a JSON object; not scheduled\n");
        return std::nullopt;
    }
    // Makes the next nextDue() read the store again; otherwise a new, sooner entry could go
    // unnoticed until the cached time is 30 seconds old.
    nextDueReadAt_ = -1;
    // A negative delay counts as zero, so the entry is due at once.
    return store_.add(wallSeconds_() + std::max(seconds, 0LL), std::move(body), std::move(custom));
}

void LinuxNotifications::cancelAll() {
    nextDueReadAt_ = -1;
    if (!store_.clear()) std::fprintf(stderr, "notifications: the pending list could not be emptied\n");
}

std::vector<ScheduledNotification> LinuxNotifications::pending() const {
    return store_.list();
}

void LinuxNotifications::setHandler(NotificationHandler handler) {
    handler_ = std::move(handler);
}

void LinuxNotifications::dispatch(const NotificationEvent& event) {
    if (handler_) handler_(event);
}

std::optional<long long> LinuxNotifications::nextDue() const {
    // The companion may change the file too, so it is read again now and then.
    long long now = wallSeconds_();
    // A list read at second 100 serves until 129 and is read again at 130. An empty list is cached
    // in the same way, as no due time.
    if (nextDueReadAt_ < 0 || now - nextDueReadAt_ >= 30) {
        auto list = store_.list();
        nextDue_ = list.empty() ? std::nullopt : std::optional<long long>(list.front().dueAt);
        nextDueReadAt_ = now;
    }
    return nextDue_;
}

void LinuxNotifications::deliverDue(bool foreground) {
    long long now = wallSeconds_();
    auto next = nextDue();
    if (!next || *next > now) return;
    // The entries are about to leave the store, and a failed show may put some back, so the cached
    // time no longer holds.
    nextDueReadAt_ = -1;
    // In the background a notification needs a server to show it; without one it waits for the foreground.
    if (!foreground && !notifier_) return;
    // takeDue removes the entries from the file before any is shown, so another process using the
    // same store does not deliver them too.
    for (const auto& n : store_.takeDue(now)) {
        if (foreground) {
            dispatch(notificationEvent(n, "active"));
        } else if (auto id = notifier_->show(title_, n.body)) {
            shown_[*id] = notificationEvent(n, "inactive");
        } else {
            store_.putBack(n);  // no server took it: the companion or a later turn tries again
        }
    }
}

}  // namespace engine
