#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/services/Permissions.h"
#include "engine/sim/services/Outbox.h"

namespace engine {

// Android run-time permissions as the simulated phone keeps them (<home>/permissions.json): what
// is granted, and how the simulated user answers the next prompt for each permission.
class SimPermissions : public Permissions {
  public:
    // `apiLevel` 0 stands for a phone without run-time notification permission (iOS). Below API 33
    // notifications need no prompt and count as granted from installation.
    SimPermissions(std::string file, Outbox& outbox, int androidApiLevel, bool grantOnRequest = true);

    std::vector<std::string> granted() const override;
    void request(std::string_view permission, std::string_view urgency,
                 std::function<void(bool granted)> onAnswer) override;

    // The state a flow or a profile sets: the permission is granted (or not) and the next prompt
    // answers the same way.
    void set(std::string_view permission, bool granted);

    // Back to what a new installation holds, then what the file says (after the home was wiped).
    void reload();

  private:
    bool promptsFor(std::string_view permission) const;
    void load();
    void save() const;

    std::string file_;
    Outbox& outbox_;
    int apiLevel_;
    bool grantOnRequest_;
    std::set<std::string, std::less<>> granted_;
    std::map<std::string, bool, std::less<>> answers_;
};

}  // namespace engine
