#pragma once

#include "engine/services/UrlOpener.h"
#include "engine/sim/services/Outbox.h"
#include "engine/sim/services/PhoneSheets.h"

namespace engine {

// Opening an address in the simulator: an outbox line and a sheet; the desktop's browser opens only
// when the user asked for it (--open-urls).
class SimUrlOpener : public UrlOpener {
  public:
    SimUrlOpener(Outbox& outbox, PhoneSheets& sheets, bool openInBrowser = false);

    bool openUrl(std::string_view url) override;

  private:
    Outbox& outbox_;
    PhoneSheets& sheets_;
    bool openInBrowser_;
};

}  // namespace engine
