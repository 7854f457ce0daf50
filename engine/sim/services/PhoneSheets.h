#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyEvent.h"

namespace engine {

// A sheet the simulated phone puts up for something the app handed over (a share, a store page,
// an opened address...): a title and the lines that say what it received.
struct PhoneSheet {
    std::string kind;  // as in the outbox: "share", "storePage", "ratingPopup", "reviewPrompt", "openUrl"
    std::string title;
    std::vector<std::string> lines;
};

// The sheets waiting to be seen, oldest first; the front one is on screen until dismissed.
class PhoneSheets {
  public:
    void present(PhoneSheet sheet) { sheets_.push_back(std::move(sheet)); }
    const PhoneSheet* current() const { return sheets_.empty() ? nullptr : &sheets_.front(); }
    void dismiss() {
        if (!sheets_.empty()) sheets_.erase(sheets_.begin());
    }
    void clear() { sheets_.clear(); }
    // The back key belongs to the sheet on screen, as on a phone: it closes the sheet when let go, and the
    // app sees neither press nor release. False when no sheet is up or the key is another.
    bool takeBackKey(const KeyEvent& event) {
        if (event.keyName != "back" || sheets_.empty()) return false;
        if (event.phase == KeyPhase::Up) dismiss();
        return true;
    }
    std::size_t size() const { return sheets_.size(); }

  private:
    std::vector<PhoneSheet> sheets_;
};

}  // namespace engine
