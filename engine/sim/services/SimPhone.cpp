/*
 * Builds the services of one simulated phone over its home folder and keeps them in step. Creation
 * opens the home first, then constructs the services in dependency order and gathers their raw
 * pointers for the app. After that the host drives the phone frame by frame, and a reinstall
 * resets the existing objects instead of building new ones.
 */
#include "engine/sim/services/SimPhone.h"

#include <utility>

namespace engine {

std::unique_ptr<SimPhone> SimPhone::create(SimPhoneOptions options) {
    std::string dir = options.home.empty() ? PhoneHome::defaultDirectory() : options.home;
    auto home = PhoneHome::open(dir, options.reset, options.resources);
    if (!home) return nullptr;
    // The name alone decides: a profile without one is replaced whole, including any other field
    // set in it.
    if (options.device.name.empty()) options.device = defaultDevice();
    return std::unique_ptr<SimPhone>(new SimPhone(std::move(options), std::move(*home)));
}

SimPhone::SimPhone(SimPhoneOptions options, PhoneHome home)
    : options_(std::move(options)), home_(std::make_unique<PhoneHome>(std::move(home))) {
    build();
}

void SimPhone::build() {
    const DeviceProfile& device = options_.device;
    int apiLevel = device.platform == "android" ? device.apiLevel : 0;
    // The outbox comes first because later services hold references to it; files_ must likewise
    // exist before share_.
    outbox_ = std::make_unique<Outbox>(home_->outboxFile(), options_.wallSeconds);
    files_ = std::make_unique<SimFiles>(*home_);
    preferences_ = std::make_unique<FilePreferenceStore>(home_->preferences(), options_.wallSeconds);
    // Both the host's option and the device profile must allow it, or requests without a prepared
    // answer are refused.
    permissions_ = std::make_unique<SimPermissions>(
        home_->permissionsFile(), *outbox_, apiLevel,
        options_.grantPermissionsOnRequest && options_.device.grantsPermissions);
    // Android 13 and later keep notifications out of the shade until the app holds the permission.
    auto mayPost = [this, apiLevel] { return apiLevel < 33 || permissions_->isGranted(kPostNotifications); };
    // mayPost looks permissions_ up at each call, so a grant made later counts without rebuilding
    // this service.
    notifications_ =
        std::make_unique<SimNotifications>(home_->notificationsFile(), options_.wallSeconds, mayPost);
    share_ = std::make_unique<SimShareSheet>(*files_, *outbox_, sheets_,
                                             options_.shareAvailable && options_.device.shareAvailable);
    clipboard_ = std::make_unique<SimClipboard>(
        *outbox_, options_.window ? SimClipboard::Backend::Desktop : SimClipboard::Backend::Memory);
    store_ = std::make_unique<SimStore>(*outbox_, sheets_,
                                        SimStoreOptions{.reviewPromptTitle = device.reviewPromptTitle});
    urls_ = std::make_unique<SimUrlOpener>(*outbox_, sheets_, options_.openUrls);
    photos_ = std::make_unique<SimPhotoLibrary>(home_->gallery());
    system_ = std::make_unique<SimSystemInfo>(device);
    control_ = std::make_unique<SimSystemControl>(options_.onExitRequest);
    services_ = {files_.get(),  preferences_.get(), notifications_.get(), permissions_.get(),
                 share_.get(),  clipboard_.get(),   store_.get(),         urls_.get(),
                 photos_.get(), system_.get(),      control_.get()};
}

void SimPhone::frame(long long wallSeconds, AppRunState state) {
    notifications_->deliverDue(wallSeconds, state);
    store_->runReadyListeners();
}

bool SimPhone::reinstall() {
    // The wipe must precede the reloads, which read their files again. If it fails, nothing in
    // memory has changed yet.
    if (!home_->wipe()) return false;
    sheets_.clear();
    preferences_->reload();
    notifications_->reload();
    permissions_->reload();
    store_->forgetListeners();
    return true;
}

}  // namespace engine
