#pragma once
// <program> --deliver-due: the companion the session's timer starts (a systemd user timer) so that
// reminders come while the app is closed. It takes every due notification out of the pending list (under
// its lock, so the app and the companion never both deliver one), shows it through the notification
// server, and stays while its notifications are open: a tap on one starts the app on that notification,
// and reminders that come due meanwhile are delivered too.

#include <string>

#include "engine/linux/PhoneIdentity.h"
#include "engine/linux/XdgDirectories.h"

namespace engine {

struct CompanionOptions {
    std::string program;            // the app's program, started with --notification on a tap
    long long waitSeconds = 43200;  // the longest it stays for taps; 0: deliver and leave
};

// The process's exit status: 0 when every due notification was shown (or none was due).
int deliverDueReminders(const PhoneIdentity& identity, const PhoneFolders& folders,
                        const CompanionOptions& options);

}  // namespace engine
