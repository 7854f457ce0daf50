#pragma once
// One running app per session: the app holds its id as a name on the session bus, and a second start
// (the companion relaying a tapped reminder, a tap on the launcher) hands its notification to the running
// one and leaves. Calls are taken only from processes of the same user.

#include <functional>
#include <memory>
#include <optional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;

namespace engine {

class AppInstance {
  public:
    enum class Claim { Ours, HeldByAnother, NoBus };
    // Takes the bus name; `instance` is set when the name is now this process's.
    static Claim claim(const std::string& appId, std::unique_ptr<AppInstance>& instance);
    // Hands the running instance a tapped notification's JSON, or nothing (it only comes forward).
    static bool forward(const std::string& appId, const std::optional<std::string>& notificationJson);

    ~AppInstance();
    AppInstance(const AppInstance&) = delete;
    AppInstance& operator=(const AppInstance&) = delete;

    // Another start asked to come forward, with a notification's JSON or an empty text.
    std::function<void(const std::string& notificationJson)> onOpen;

  private:
    AppInstance(GDBusConnection* bus, unsigned registration);
    static void onCall(GDBusConnection*, const char* sender, const char*, const char*, const char* method,
                       void* parameters, void* invocation, void* self);

    GDBusConnection* bus_;
    unsigned registration_;
};

// The object path of an app id: "com.example.app" -> "/com/example/app".
std::string objectPathOf(const std::string& appId);

}  // namespace engine
