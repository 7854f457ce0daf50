#pragma once
// Notifications shown by the session's notification server (org.freedesktop.Notifications on the
// session bus: Phosh, Plasma Mobile, mako...). Each carries a "default" action, the server's tap on it.
// Signals are taken only from the server's own bus name and only for ids this notifier issued.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

typedef struct _GDBusConnection GDBusConnection;

namespace engine {

class DesktopNotifier {
  public:
    // Empty without a session bus.
    static std::unique_ptr<DesktopNotifier> connect(std::string appName, std::string desktopEntry);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // The server's id for the shown notification; empty when no server took it.
    std::optional<std::uint32_t> show(const std::string& title, const std::string& body);

    // The user chose an action ("default": the notification itself was tapped).
    std::function<void(std::uint32_t id, const std::string& action)> onAction;
    // The notification is gone (dismissed, expired, or acted on).
    std::function<void(std::uint32_t id)> onClosed;

    // Ids shown and not yet closed.
    const std::set<std::uint32_t>& open() const { return open_; }

    // Runs what the session bus delivered meanwhile (signals); never waits.
    static void dispatchPending();

  private:
    DesktopNotifier(GDBusConnection* bus, std::string appName, std::string desktopEntry);
    bool serverTakesMarkup();
    void signal(const char* name, void* parameters);
    static void onSignal(GDBusConnection*, const char*, const char*, const char*, const char* name,
                         void* parameters, void* self);

    GDBusConnection* bus_;
    std::string appName_, desktopEntry_;
    unsigned subscription_ = 0;
    int markup_ = -1;  // whether the server reads <b> and &amp; in bodies; -1 until asked
    std::set<std::uint32_t> open_;
};

// The text of a notification body for a server that reads markup: &, < and > escaped.
std::string escapeBodyMarkup(const std::string& text);

}  // namespace engine
