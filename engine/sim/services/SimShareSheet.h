#pragma once

#include "engine/services/Files.h"
#include "engine/services/ShareSheet.h"
#include "engine/sim/services/Outbox.h"
#include "engine/sim/services/PhoneSheets.h"

namespace engine {

// The share sheet of the simulated phone: writes what it received to the outbox and puts up a sheet.
class SimShareSheet : public ShareSheet {
  public:
    SimShareSheet(const Files& files, Outbox& outbox, PhoneSheets& sheets, bool available = true);

    bool canShowActivitySheet() const override { return available_; }
    void showActivitySheet(const std::vector<ActivityItem>& items) override;
    bool canShowSharePopup(std::string_view channel) const override;
    void showSharePopup(const SharePopup& popup) override;

    // Whether the phone can share at all (a profile or a flow decides).
    void setAvailable(bool available) { available_ = available; }

  private:
    nlohmann::ordered_json describe(const SharedPicture& picture) const;

    const Files& files_;
    Outbox& outbox_;
    PhoneSheets& sheets_;
    bool available_;
};

}  // namespace engine
