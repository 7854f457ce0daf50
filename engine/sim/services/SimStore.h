#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"
#include "engine/services/Store.h"
#include "engine/sim/services/Outbox.h"
#include "engine/sim/services/PhoneSheets.h"

namespace engine {

struct SimStoreOptions {
    bool reviewPromptGetsReady = true;
    bool ratingPopupAvailable = true;
    bool storePageAvailable = true;
    std::string reviewPromptTitle = AppIdentity{}.reviewPromptTitle;
};

// The store as the simulated phone plays it: every request becomes an outbox line and a sheet.
// The review prompt reports ready on the host's next frame, not inside the app's call.
class SimStore : public Store {
  public:
    SimStore(Outbox& outbox, PhoneSheets& sheets, SimStoreOptions options = {});

    void initReviewPrompt(std::function<void(bool ready)> listener) override;
    void showReviewPrompt() override;
    bool canShowRatingPopup() const override { return options_.ratingPopupAvailable; }
    bool showRatingPopup(std::string_view appStoreId) override;
    bool canShowStorePage() const override { return options_.storePageAvailable; }
    bool showStorePage(std::string_view appId) override;

    // Called by the host every frame: the listeners whose prompt got ready hear it now.
    void runReadyListeners();
    // Drops listeners still waiting (the app that registered them is gone).
    void forgetListeners() { ready_.clear(); }

    SimStoreOptions& options() { return options_; }

  private:
    Outbox& outbox_;
    PhoneSheets& sheets_;
    SimStoreOptions options_;
    std::vector<std::function<void(bool)>> ready_;
};

}  // namespace engine
