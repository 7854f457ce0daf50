#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/device/DeviceProfile.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/sim/services/Outbox.h"
#include "engine/sim/services/PhoneHome.h"
#include "engine/sim/services/PhoneSheets.h"
#include "engine/sim/services/SimClipboard.h"
#include "engine/sim/services/SimFiles.h"
#include "engine/sim/services/SimNotifications.h"
#include "engine/sim/services/SimPermissions.h"
#include "engine/sim/services/SimPhotoLibrary.h"
#include "engine/sim/services/SimShareSheet.h"
#include "engine/sim/services/SimStore.h"
#include "engine/sim/services/SimSystemControl.h"
#include "engine/sim/services/SimSystemInfo.h"
#include "engine/sim/services/SimUrlOpener.h"

namespace engine {

struct SimPhoneOptions {
    std::string home;    // --home; empty: PhoneHome::defaultDirectory()
    bool reset = false;  // --reset: a new installation
    std::string resources = BRIOLUZ_RESOURCES;
    DeviceProfile device;
    bool window = false;    // the window shares the desktop's clipboard; headless keeps it in memory
    bool openUrls = false;  // --open-urls: addresses also open in the desktop's browser
    bool shareAvailable = true;
    bool grantPermissionsOnRequest = true;
    std::function<long long()> wallSeconds;  // the host's wall clock, whole seconds since the epoch
    std::function<void()> onExitRequest;     // the app asked to end: raise exit and stop
};

// Every platform service of the simulated phone, over one home folder. The host builds it from its
// options, hands services() to the app, and calls frame() once a frame.
class SimPhone {
  public:
    // Empty when the home folder cannot be used.
    static std::unique_ptr<SimPhone> create(SimPhoneOptions options);

    // Its pointers stay valid, to the same objects, for the phone's whole life (reinstall() included).
    const Services& services() const { return services_; }

    // Once a frame: notifications that came due reach the app or the shade, and review prompts that
    // got ready tell their listeners.
    void frame(long long wallSeconds, AppRunState state);

    // A fresh installation (a flow's clearState): wipes the home; every service then holds what a new
    // installation holds.
    bool reinstall();

    // The phone and the app on it.
    const DeviceProfile& device() const { return options_.device; }

    PhoneHome& home() { return *home_; }
    Outbox& outbox() { return *outbox_; }
    PhoneSheets& sheets() { return sheets_; }
    SimFiles& files() { return *files_; }
    FilePreferenceStore& preferences() { return *preferences_; }
    SimNotifications& notifications() { return *notifications_; }
    SimPermissions& permissions() { return *permissions_; }
    SimShareSheet& share() { return *share_; }
    SimClipboard& clipboard() { return *clipboard_; }
    SimStore& store() { return *store_; }
    SimUrlOpener& urls() { return *urls_; }
    SimPhotoLibrary& photos() { return *photos_; }
    SimSystemInfo& system() { return *system_; }
    SimSystemControl& control() { return *control_; }

  private:
    explicit SimPhone(SimPhoneOptions options, PhoneHome home);
    void build();

    SimPhoneOptions options_;
    std::unique_ptr<PhoneHome> home_;
    PhoneSheets sheets_;
    std::unique_ptr<Outbox> outbox_;
    std::unique_ptr<SimFiles> files_;
    std::unique_ptr<FilePreferenceStore> preferences_;
    std::unique_ptr<SimPermissions> permissions_;
    std::unique_ptr<SimNotifications> notifications_;
    std::unique_ptr<SimShareSheet> share_;
    std::unique_ptr<SimClipboard> clipboard_;
    std::unique_ptr<SimStore> store_;
    std::unique_ptr<SimUrlOpener> urls_;
    std::unique_ptr<SimPhotoLibrary> photos_;
    std::unique_ptr<SimSystemInfo> system_;
    std::unique_ptr<SimSystemControl> control_;
    Services services_;
};

}  // namespace engine
