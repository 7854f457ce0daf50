#pragma once

#include <string>

#include "engine/services/Clipboard.h"
#include "engine/sim/services/Outbox.h"

namespace engine {

// The simulated clipboard: the desktop's clipboard (through SDL) in the window, memory headless.
// Every text the app copies is also written to the outbox.
class SimClipboard : public Clipboard {
  public:
    enum class Backend { Memory, Desktop };
    SimClipboard(Outbox& outbox, Backend backend);

    void setText(std::string_view text) override;
    std::string text() const override;

    // The clipboard as something outside the app left it (a flow's setClipboard): no outbox line.
    void put(std::string_view text);

  private:
    Outbox& outbox_;
    Backend backend_;
    std::string memory_;
};

}  // namespace engine
