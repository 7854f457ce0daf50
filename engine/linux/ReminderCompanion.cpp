/*
 * Shows the due reminders and then waits in a GLib main loop for taps on them. `deliver` moves
 * notifications from the pending list to the notification server and records them in `shown`; the
 * tap and close callbacks take them out, and the loop ends when none is left or the deadline has
 * passed. One that cannot be shown goes back to the list.
 */
#include "engine/linux/ReminderCompanion.h"

#include <glib.h>

#include <cstdio>
#include <ctime>
#include <map>

#include "engine/linux/DesktopNotifier.h"
#include "engine/linux/DesktopPortal.h"
#include "engine/linux/LinuxNotifications.h"
#include "engine/linux/PendingNotifications.h"

namespace engine {

namespace {

// Reminders that come due during the wait can be this late. The deadline is looked at on the same
// tick: a wait of 20 s ends at about 30 s unless the last notification goes earlier.
constexpr unsigned kRecheckSeconds = 15;

long long nowSeconds() {
    return static_cast<long long>(std::time(nullptr));
}

}  // namespace

int deliverDueReminders(const PhoneIdentity& identity, const PhoneFolders& folders,
                        const CompanionOptions& options) {
    // Nothing is taken from the list without a bus to show it on: it waits for the next run.
    auto notifier = DesktopNotifier::connect(identity.name, identity.appId);
    if (!notifier) return 1;
    PendingNotifications pending(folders.notificationsFile);
    std::map<std::uint32_t, NotificationEvent> shown;
    // The null context is GLib's default one, where g_timeout_add_seconds puts its timer.
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    bool failed = false;

    auto deliver = [&] {
        for (const auto& n : pending.takeDue(nowSeconds())) {
            if (auto id = notifier->show(identity.name, n.body)) {
                shown[*id] = notificationEvent(n, "inactive");
                std::printf("deliver-due: notification %d shown\n", n.id);
            } else {
                pending.putBack(n);  // the next run of the timer tries again
                failed = true;
            }
        }
        std::fflush(stdout);
    };
    notifier->onAction = [&](std::uint32_t id, const std::string& action) {
        auto it = shown.find(id);
        // Ids not shown by this run, and actions other than the default one, are left alone.
        if (it == shown.end() || action != "default") return;
        std::printf("deliver-due: notification %d tapped; starting the app\n", it->second.id);
        std::fflush(stdout);
        // Started before the erase, which would invalidate `it` and the event it points to.
        startProgram({options.program, "--notification", it->second.toJson().dump()});
        shown.erase(it);
        if (shown.empty()) g_main_loop_quit(loop);
    };
    notifier->onClosed = [&](std::uint32_t id) {
        shown.erase(id);
        if (shown.empty()) g_main_loop_quit(loop);
    };

    deliver();
    struct Tick {
        std::function<void()> deliver;
        std::map<std::uint32_t, NotificationEvent>* shown;
        GMainLoop* loop;
        long long deadline;
    } tick{deliver, &shown, loop, nowSeconds() + options.waitSeconds};
    // With nothing shown, or a wait of 0, the loop is never entered.
    if (!shown.empty() && options.waitSeconds > 0) {
        g_timeout_add_seconds(
            kRecheckSeconds,
            [](gpointer data) -> gboolean {
                auto* t = static_cast<Tick*>(data);
                // Delivers before testing for empty, so a reminder that has just come due keeps
                // the companion waiting.
                t->deliver();
                if (t->shown->empty() || nowSeconds() >= t->deadline) {
                    g_main_loop_quit(t->loop);
                    return G_SOURCE_REMOVE;
                }
                return G_SOURCE_CONTINUE;
            },
            &tick);
        g_main_loop_run(loop);
    }
    g_main_loop_unref(loop);
    return failed ? 1 : 0;
}

}  // namespace engine
