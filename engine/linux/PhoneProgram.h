#pragma once
// The phone program's entry: its command line, the companion mode, and the app on the phone's screen.
//   <program>                       the app
//   <program> --notification JSON   the app, opened by a tapped notification (what the companion starts)
//   <program> --deliver-due         the reminder companion (see ReminderCompanion.h)
// The program is installed under the identity's folder name (/usr/bin/<folder>).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/linux/PhoneIdentity.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct PhoneOptions {
    bool help = false;
    bool deliverDue = false;
    bool windowed = false;
    std::optional<long long> waitSeconds;  // --wait, with --deliver-due
    std::optional<std::string> notification;
    std::string resources;
};

struct PhoneOptionsResult {
    std::optional<PhoneOptions> options;
    std::string error;
};
PhoneOptionsResult parsePhoneOptions(const std::vector<std::string>& args);
// The help text, for the program installed as `program`.
std::string phoneUsage(const std::string& program);

// The resource directory of an installed program: <prefix>/share/<folder> beside <prefix>/bin; empty
// when that folder does not exist.
std::string installedResources(const std::string& programPath, const std::string& folder);

using PhoneAppInstaller = std::function<std::shared_ptr<void>(Runtime&)>;
int runPhoneProgram(int argc, char** argv, const PhoneIdentity& identity, const PhoneAppInstaller& install);

}  // namespace engine
