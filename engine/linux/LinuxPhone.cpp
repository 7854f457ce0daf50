/*
 * Builds the platform services as members and gathers pointers to them in services_. Toasts and
 * exit requests travel outwards through lambdas that look up the host's callbacks at the time of
 * the call.
 */
#include "engine/linux/LinuxPhone.h"

namespace engine {

LinuxPhone::LinuxPhone(const PhoneIdentity& identity, const PhoneFolders& folders, DeviceProfile device,
                       const std::string& resources, WallClock& wall)
    : files_(resources, folders.applicationSupport, folders.documents, folders.temporary),
      preferences_(folders.preferences),
      share_(files_, clipboard_,
             [this](const std::string& text) {
                 // The host sets onToast after construction, so it is tested at each call.
                 if (onToast) onToast(text);
             }),
      photos_(folders.gallery),
      system_(std::move(device)),
      control_([this] {
          if (onExitRequest) onExitRequest();
      }) {
    // The clock is captured by reference and must outlive this object.
    notifications_ = std::make_unique<LinuxNotifications>(
        folders.notificationsFile, [&wall] { return static_cast<long long>(wall.seconds()); },
        DesktopNotifier::connect(identity.name, identity.appId), identity.name);
    // These point into this object, so they hold only while it lives at the same address.
    services_ = {&files_,       &preferences_, notifications_.get(),
                 &permissions_, &share_,       &clipboard_,
                 &store_,       &urls_,        &photos_,
                 &system_,      &control_};
}

}  // namespace engine
