/*
 * Shows notifications through blocking calls to the session's notification server and turns its
 * signals back into onAction and onClosed. show records the id the server returns in open_, and
 * signal checks incoming ids against that set. Signals wait in the GLib main context, so
 * dispatchPending or a main loop must run for the callbacks to fire.
 */
#include "engine/linux/DesktopNotifier.h"

#include <gio/gio.h>

#include <cstdio>
#include <utility>

namespace engine {

namespace {

constexpr const char* kServer = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kCallTimeoutMs = 5000;

void printError(const char* what, GError* error) {
    std::fprintf(stderr, "notifications: %s: %s\n", what, error ? error->message : "no answer");
    if (error) g_error_free(error);
}

}  // namespace

// Both kinds of quotes are escaped as well. Text must pass through here once only, or the user
// sees the entities themselves.
std::string escapeBodyMarkup(const std::string& text) {
    gchar* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string result = escaped;
    g_free(escaped);
    return result;
}

std::unique_ptr<DesktopNotifier> DesktopNotifier::connect(std::string appName, std::string desktopEntry) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        printError("no session bus", error);
        return nullptr;
    }
    return std::unique_ptr<DesktopNotifier>(
        new DesktopNotifier(bus, std::move(appName), std::move(desktopEntry)));
}

DesktopNotifier::DesktopNotifier(GDBusConnection* bus, std::string appName, std::string desktopEntry)
    : bus_(bus), appName_(std::move(appName)), desktopEntry_(std::move(desktopEntry)) {
    // No member name is given, so every signal of this interface arrives and signal() sorts them.
    // The bare this pointer is why the destructor must unsubscribe.
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_, kServer, kServer, nullptr, kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        reinterpret_cast<GDBusSignalCallback>(&DesktopNotifier::onSignal), this, nullptr);
}

DesktopNotifier::~DesktopNotifier() {
    if (subscription_) g_dbus_connection_signal_unsubscribe(bus_, subscription_);
    g_object_unref(bus_);
}

void DesktopNotifier::dispatchPending() {
    // Runs everything ready in the default main context, not just this class's signals, until an
    // iteration dispatches nothing.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

bool DesktopNotifier::serverTakesMarkup() {
    if (markup_ >= 0) return markup_ == 1;
    // Set before asking, so a failed call is remembered as no and later notifications do not wait
    // for the timeout again.
    markup_ = 0;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus_, kServer, kPath, kServer, "GetCapabilities", nullptr,
                                                  G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE,
                                                  kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        printError("cannot ask the server what it shows", error);
        return false;
    }
    GVariantIter* caps = nullptr;
    const gchar* cap = nullptr;
    g_variant_get(reply, "(as)", &caps);
    while (g_variant_iter_loop(caps, "&s", &cap))
        if (g_str_equal(cap, "body-markup")) markup_ = 1;
    g_variant_iter_free(caps);
    g_variant_unref(reply);
    return markup_ == 1;
}

std::optional<std::uint32_t> DesktopNotifier::show(const std::string& title, const std::string& body) {
    const std::string shownBody = serverTakesMarkup() ? escapeBodyMarkup(body) : body;
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions travel as pairs: the key "default" comes back in ActionInvoked, "Abrir" is its
    // label.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "Abrir");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(desktopEntry_.c_str()));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
    GError* error = nullptr;
    // The 0 asks for a new notification instead of replacing one, and -1 leaves the expiry to the
    // server. g_variant_new consumes both builders, so they need no clearing.
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, kServer, kPath, kServer, "Notify",
        g_variant_new("(susssasa{sv}i)", appName_.c_str(), 0u, desktopEntry_.c_str(), title.c_str(),
                      shownBody.c_str(), &actions, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        printError("the notification server did not take the notification", error);
        return std::nullopt;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    // The blocking call does not run the main context, so the id is recorded before this thread
    // handles a signal about it.
    open_.insert(id);
    return id;
}

void DesktopNotifier::onSignal(GDBusConnection*, const char*, const char*, const char*, const char* name,
                               void* parameters, void* self) {
    static_cast<DesktopNotifier*>(self)->signal(name, parameters);
}

void DesktopNotifier::signal(const char* name, void* parameters) {
    auto* params = static_cast<GVariant*>(parameters);
    // The type is checked first because g_variant_get requires a format that matches the value.
    if (g_str_equal(name, "ActionInvoked") && g_variant_is_of_type(params, G_VARIANT_TYPE("(us)"))) {
        guint32 id = 0;
        const gchar* action = nullptr;
        g_variant_get(params, "(u&s)", &id, &action);
        // The id stays in the set, so one notification can report several actions until it is
        // closed.
        if (open_.count(id) && onAction) onAction(id, action);
    } else if (g_str_equal(name, "NotificationClosed") &&
               g_variant_is_of_type(params, G_VARIANT_TYPE("(uu)"))) {
        guint32 id = 0, reason = 0;
        g_variant_get(params, "(uu)", &id, &reason);
        // erase returns 1 only while the id is present, so a repeated close is dropped; the id
        // goes even when onClosed is unset.
        if (open_.erase(id) && onClosed) onClosed(id);
    }
}

}  // namespace engine
