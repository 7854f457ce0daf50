/*
 * Turns a command line into one of three runs: the help text, the reminder companion, or the app
 * on the screen. runPhoneProgram() parses the options, makes the app's folders, and then either
 * hands over to the companion or claims the single instance, opens the screen and builds the
 * phone, the host and the app in that order. A start that finds the app already running passes its
 * notification on and leaves. The exit status is 2 for a bad command line and 1 when the setup
 * fails.
 */
#include "engine/linux/PhoneProgram.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/image/Resources.h"
#include "engine/linux/AppInstance.h"
#include "engine/linux/Haptics.h"
#include "engine/linux/LinuxPhone.h"
#include "engine/linux/PhoneHost.h"
#include "engine/linux/ReminderCompanion.h"

namespace engine {

namespace {

PhoneOptionsResult failure(std::string why) {
    return {std::nullopt, std::move(why)};
}

// The link gives the running program's full path even when argv[0] is a bare name found through
// PATH; argv[0] serves only when the link cannot be read.
std::string programPath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// The parse is told not to throw, so broken JSON ends in the message and an empty result. The
// state in the JSON is overwritten with "inactive" whatever it was.
std::optional<NotificationEvent> tappedNotification(const std::string& text) {
    auto event = NotificationEvent::fromJson(nlohmann::json::parse(text, nullptr, false));
    if (!event) {
        std::fprintf(stderr, "phone: --notification is not a notification's JSON; starting as usual\n");
        return std::nullopt;
    }
    event->applicationState = "inactive";
    return event;
}

}  // namespace

PhoneOptionsResult parsePhoneOptions(const std::vector<std::string>& args) {
    PhoneOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves `i` past it, so the loop does not read it as an
        // option. A missing or an empty argument counts as no value.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--deliver-due") {
            o.deliverDue = true;
        } else if (a == "--windowed") {
            o.windowed = true;
        } else if (a == "--notification") {
            o.notification = value();
            if (!o.notification) return failure("--notification needs the notification's JSON");
        } else if (a == "--resources") {
            auto dir = value();
            if (!dir) return failure("--resources needs a folder");
            o.resources = *dir;
        } else if (a == "--wait") {
            auto text = value();
            long long seconds = -1;
            // The whole text must be a number: "30" passes, "30s" stops at the "s" and fails. A
            // number too big for long long leaves `seconds` at -1, so it is refused like a
            // negative one. 0 is allowed.
            if (!text ||
                std::from_chars(text->data(), text->data() + text->size(), seconds).ptr !=
                    text->data() + text->size() ||
                seconds < 0)
                return failure("--wait wants whole seconds");
            o.waitSeconds = seconds;
        } else {
            return failure("unknown option " + a + " (--help lists them)");
        }
    }
    // Checked after the loop, so the two options may come in either order.
    if (o.waitSeconds && !o.deliverDue) return failure("--wait goes with --deliver-due");
    return {o, ""};
}

std::string phoneUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --notification JSON   open the app on a tapped notification\n"
           "  --deliver-due         deliver the reminders that are due, and stay for their taps\n"
           "  --wait SECONDS        with --deliver-due: the longest to stay (0: deliver and leave)\n"
           "  --windowed            a window instead of full screen\n"
           "  --resources DIR       the app's resources (default: the installed ones)\n";
}

// /usr/bin/game with the folder "game" gives /usr/share/game. The error code overload keeps an
// unreadable path from throwing; it counts as not there.
std::string installedResources(const std::string& programPath, const std::string& folder) {
    std::filesystem::path bin = std::filesystem::path(programPath).parent_path();
    std::filesystem::path share = bin.parent_path() / "share" / folder;
    std::error_code ec;
    return std::filesystem::is_directory(share, ec) ? share.string() : "";
}

// `argv` must hold at least the program's name, as the arguments are copied from argv + 1.
int runPhoneProgram(int argc, char** argv, const PhoneIdentity& identity, const PhoneAppInstaller& install) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parsePhoneOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s\n", identity.folder.c_str(), parsed.error.c_str());
        return 2;
    }
    const PhoneOptions& o = *parsed.options;
    if (o.help) {
        std::fputs(phoneUsage(identity.folder).c_str(), stdout);
        return 0;
    }
    auto xdg = sessionDirectories();
    if (!xdg) return 1;
    PhoneFolders folders = PhoneFolders::forApp(*xdg, identity.folder, identity.gallery);
    if (!folders.create()) return 1;
    const std::string self = programPath(argv[0]);

    // Comes before the instance claim and the window: the companion must be able to work while the
    // app is running, and needs no screen.
    if (o.deliverDue) {
        CompanionOptions companion{self};
        if (o.waitSeconds) companion.waitSeconds = *o.waitSeconds;
        return deliverDueReminders(identity, folders, companion);
    }

    std::unique_ptr<AppInstance> instance;
    // Only a claim held by another stops this start. With any other outcome the app goes on, and
    // `instance` may be null, hence the check further down.
    if (AppInstance::claim(identity.appId, instance) == AppInstance::Claim::HeldByAnother)
        return AppInstance::forward(identity.appId, o.notification) ? 0 : 1;

    // The --resources folder wins, then the installed one. The choice is set before the app is
    // installed, so its code finds its files.
    std::string resources = o.resources.empty() ? installedResources(self, identity.folder) : o.resources;
    if (resources.empty()) resources = resourceDirectory();  // a build tree's own resources
    setResourceDirectory(resources);

    // The device profile is made from the window's real size and scale, so the screen has to be
    // open first.
    auto screen = PhoneScreen::open(identity.name.c_str(), o.windowed);
    if (!screen) return 1;
    DeviceProfile device = phoneProfile(screen->pixelWidth(), screen->pixelHeight(), screen->scale(),
                                        readSystemFacts(), identity);
    std::fprintf(stderr, "phone: %s\n", device.description.c_str());
    auto wall = WallClock::real();
    LinuxPhone phone(identity, folders, device, resources, wall);
    Haptics haptics(identity.appId);
    // The host keeps references to the locals above it. Being declared after them, it is destroyed
    // before them.
    PhoneHost host(*screen, device, wall, phone, haptics);
    // The app is installed before run() raises the start event, so its listeners are in place by
    // then.
    host.runtime().adoptApp(install(host.runtime()));
    if (instance) {
        // An empty text is a plain second start and just brings the app forward. Text that is not
        // a notification is treated the same, after a message.
        instance->onOpen = [&host](const std::string& json) {
            std::optional<NotificationEvent> tapped;
            if (!json.empty()) tapped = tappedNotification(json);
            host.comeForward(tapped);
        };
    }
    std::optional<NotificationEvent> launch;
    if (o.notification) launch = tappedNotification(*o.notification);
    return host.run(std::move(launch));
}

}  // namespace engine
