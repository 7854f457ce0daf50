/*
 * Keeps one process per app id on the session bus. claim exports an object and asks for the name;
 * when another process holds it, forward sends that process a single Open call. There the call
 * reaches onCall, which compares the caller's user id with its own before passing the text to
 * onOpen. Both sides must use the same app id, since the bus name and the object path come from
 * it.
 */
#include "engine/linux/AppInstance.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

namespace {

// Must agree with the interface name inside the XML below, or forward's call finds no such
// interface.
constexpr const char* kInterface = "io.brioluz.Instance";
constexpr const char* kIntrospection =
    "<node><interface name='io.brioluz.Instance'>"
    "<method name='Open'><arg type='s' name='notification' direction='in'/></method>"
    "</interface></node>";
constexpr int kCallTimeoutMs = 5000;

// The caller owns the returned reference: an AppInstance keeps claim's until it is destroyed,
// forward drops its own. Null on failure, with the error freed unreported.
GDBusConnection* sessionBus() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (error) g_error_free(error);
    return bus;
}

// The user id behind a bus connection; -1 when the bus does not say.
long long callerUid(GDBusConnection* bus, const char* sender) {
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetConnectionUnixUser",
                                                  g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
    if (!reply) return -1;
    guint32 uid = 0;
    g_variant_get(reply, "(u)", &uid);
    g_variant_unref(reply);
    // The unsigned 32-bit id widens to long long, so even 4294967295 stays distinct from the -1 of
    // a failed lookup.
    return uid;
}

}  // namespace

std::string objectPathOf(const std::string& appId) {
    std::string path = "/";
    for (char c : appId) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        // "io.my-app" becomes "/io/my_app", as a hyphen is not allowed in an object path.
        path += c == '.' ? '/' : plain ? c : '_';
    }
    return path;
}

AppInstance::Claim AppInstance::claim(const std::string& appId, std::unique_ptr<AppInstance>& instance) {
    GDBusConnection* bus = sessionBus();
    if (!bus) return Claim::NoBus;
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {
        reinterpret_cast<GDBusInterfaceMethodCallFunc>(&AppInstance::onCall), nullptr, nullptr, {}};
    // Registered first, so a call that arrives the moment the name is ours finds the object.
    auto* self = new AppInstance(bus, 0);
    self->registration_ = g_dbus_connection_register_object(
        bus, objectPathOf(appId).c_str(), node->interfaces[0], &vtable, self, nullptr, nullptr);
    // With queueing refused, a name held elsewhere is answered at once instead of putting this
    // process in line for it.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", appId.c_str(), 4u /* DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
    guint32 answer = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &answer);
        g_variant_unref(reply);
    }
    if (answer == 1 || answer == 4) {  // primary owner, or already ours
        instance.reset(self);
        return Claim::Ours;
    }
    // Also unregisters the object and drops the bus reference. A request without a reply counts as
    // NoBus, although a connection exists.
    delete self;
    return reply ? Claim::HeldByAnother : Claim::NoBus;
}

bool AppInstance::forward(const std::string& appId, const std::optional<std::string>& notificationJson) {
    GDBusConnection* bus = sessionBus();
    if (!bus) return false;
    GError* error = nullptr;
    // Blocks for up to five seconds. Open takes exactly one string, so a missing notification
    // travels as an empty one.
    GVariant* reply =
        g_dbus_connection_call_sync(bus, appId.c_str(), objectPathOf(appId).c_str(), kInterface, "Open",
                                    g_variant_new("(s)", notificationJson.value_or("").c_str()), nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        std::fprintf(stderr, "phone: the running app did not answer: %s\n",
                     error ? error->message : "no reply");
        if (error) g_error_free(error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

AppInstance::AppInstance(GDBusConnection* bus, unsigned registration)
    : bus_(bus), registration_(registration) {}

AppInstance::~AppInstance() {
    // The registration holds a bare pointer to this object, so it must end first; zero means
    // registering failed.
    if (registration_) g_dbus_connection_unregister_object(bus_, registration_);
    g_object_unref(bus_);
}

void AppInstance::onCall(GDBusConnection* bus, const char* sender, const char*, const char*,
                         const char* method, void* parameters, void* invocation, void* self) {
    auto* call = static_cast<GDBusMethodInvocation*>(invocation);
    if (callerUid(bus, sender) != static_cast<long long>(getuid())) {
        g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.AccessDenied",
                                                   "only the app's own user may open it");
        return;
    }
    const gchar* json = "";
    if (g_str_equal(method, "Open")) g_variant_get(static_cast<GVariant*>(parameters), "(&s)", &json);
    // Copied now because json points into the call's parameters, which may be freed with the
    // invocation once the reply is sent.
    std::string text = json;
    // Answered before onOpen runs, so the other process does not wait for the handler.
    g_dbus_method_invocation_return_value(call, nullptr);
    auto* instance = static_cast<AppInstance*>(self);
    if (instance->onOpen) instance->onOpen(text);
}

}  // namespace engine
