#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/linux/LinuxNotifications.h"
#include "engine/linux/LinuxShareSheet.h"
#include "engine/linux/LinuxSystem.h"
#include "engine/linux/PhoneIdentity.h"
#include "engine/linux/XdgDirectories.h"
#include "engine/runtime/WallClock.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/FolderFiles.h"
#include "engine/services/FolderPhotoLibrary.h"
#include "engine/services/Services.h"

namespace engine {

// Every platform service of a Linux phone: files and preferences in the XDG folders, notifications
// through the session's notification server, the portal for addresses and pictures, the pictures folder
// as gallery. The host builds it, hands services() to the app and sets the two callbacks.
class LinuxPhone {
  public:
    LinuxPhone(const PhoneIdentity& identity, const PhoneFolders& folders, DeviceProfile device,
               const std::string& resources, WallClock& wall);

    const Services& services() const { return services_; }
    LinuxNotifications& notifications() { return *notifications_; }

    // The app asked to end.
    std::function<void()> onExitRequest;
    // A platform message to show briefly over the app.
    std::function<void(const std::string&)> onToast;

  private:
    FolderFiles files_;
    FilePreferenceStore preferences_;
    NoPermissions permissions_;
    LinuxClipboard clipboard_;
    LinuxShareSheet share_;
    NoStore store_;
    LinuxUrlOpener urls_;
    FolderPhotoLibrary photos_;
    LinuxSystemInfo system_;
    LinuxSystemControl control_;
    std::unique_ptr<LinuxNotifications> notifications_;
    Services services_;
};

}  // namespace engine
