#pragma once

#include <optional>
#include <string>

namespace engine {

// The simulated phone's storage: one folder holding everything the phone keeps between runs.
//   ApplicationSupport/  Documents/  tmp/  Preferences/<category>.json  Gallery/
//   notifications.json  outbox.jsonl  permissions.json
// The resource directory is not inside it: it is the build's read-only resources folder.
class PhoneHome {
  public:
    // Opens (creating when needed) the folder; with wipe set it is emptied first, a new installation.
    // A folder that holds files but was never a phone home is neither used nor wiped: a mistyped
    // --home must not empty someone's folder.
    static std::optional<PhoneHome> open(const std::string& dir, bool wipe,
                                         const std::string& resources = BRIOLUZ_RESOURCES);
    // $XDG_DATA_HOME/brioluz/phone, or ~/.local/share/brioluz/phone without XDG_DATA_HOME.
    static std::string defaultDirectory();

    // Empties the folder and lays it out again, as a fresh installation finds it.
    bool wipe();

    const std::string& root() const { return root_; }
    const std::string& resources() const { return resources_; }
    std::string applicationSupport() const { return root_ + "/ApplicationSupport"; }
    std::string documents() const { return root_ + "/Documents"; }
    std::string temporary() const { return root_ + "/tmp"; }
    std::string preferences() const { return root_ + "/Preferences"; }
    std::string gallery() const { return root_ + "/Gallery"; }
    std::string notificationsFile() const { return root_ + "/notifications.json"; }
    std::string outboxFile() const { return root_ + "/outbox.jsonl"; }
    std::string permissionsFile() const { return root_ + "/permissions.json"; }

  private:
    PhoneHome(std::string root, std::string resources);
    bool layOut() const;

    std::string root_;
    std::string resources_;
};

}  // namespace engine
