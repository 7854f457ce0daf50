#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Stage.h"
#include "engine/sim/services/SimPhone.h"

namespace engine {

// What the simulated phone itself draws over the app, in one group on top of the stage: the status
// bar (when the app shows it), the sheets of shares, store pages and opened addresses, the banner of
// a notification that arrives in the shade, and the notification shade. It only draws the phone's
// state; the host decides what a tap in the shade does.
class PhoneChrome {
  public:
    PhoneChrome(Stage& stage, SimPhone& phone);
    ~PhoneChrome();
    PhoneChrome(const PhoneChrome&) = delete;
    PhoneChrome& operator=(const PhoneChrome&) = delete;

    // Once a frame: redraws the parts whose state changed since the last call.
    void update(long long wallSeconds, double runMs);

    void setShadeShown(bool shown);
    bool shadeShown() const { return shadeShown_; }

    // A tap on the shade entry at this index (as in SimNotifications::shade()).
    std::function<void(std::size_t index)> onShadeTap;

    static constexpr double kBannerMs = 4000;

  private:
    void drawStatusBar(long long wallSeconds);
    void drawSheet();
    void drawBanner();
    void drawShade();

    Stage& stage_;
    SimPhone& phone_;
    GroupPtr root_, sheet_, statusBar_, banner_, shade_;  // back to front
    bool shadeShown_ = false;
    std::optional<ShadeEntry> bannerEntry_;
    double bannerUntil_ = 0;
    std::string statusDrawn_, sheetDrawn_, bannerDrawn_, shadeDrawn_;
};

}  // namespace engine
