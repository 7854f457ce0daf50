/*
 * Shows a picker wheel in a frame over the dimmed screen and turns its rows back into a reminder
 * time. open() builds the nodes, notes the rows the wheel starts on and pushes an overlay; the
 * close icon and that overlay both end in close(). There the wheel is read first, the window is
 * taken down next and onChoose is called last. window_ doubles as the open flag, so a second
 * open() or close() does nothing.
 */
#include "screens/reminders/TimeWheelWindow.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "screens/reminders/ReminderLook.h"
#include "widgets/BarLayout.h"

namespace brioluz {

namespace {
constexpr double kWheelWidth = 240, kWheelRow = 60, kFrameWidth = 400;

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

// Drops the overlay, whose callback holds `this`; no time is reported, even if the wheel was
// turned.
TimeWheelWindow::~TimeWheelWindow() {
    if (window_) ctx_.overlays.remove(overlay_);
}

void TimeWheelWindow::open(const ReminderTime& shown) {
    if (window_) return;
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double cx = screen.centerX(), cy = screen.top + screen.height / 2;
    window_ = engine::newGroup(&layer_);
    dimmedScreen(*window_, screen, 0.2);
    const double frameWidth = std::min(kFrameWidth, screen.width - 10);
    const double wheelWidth = screen.width < kWheelWidth ? screen.width - 10 : kWheelWidth;
    auto frame = engine::newRoundedRect(window_.get(), cx, cy, frameWidth, kWheelRow * 5 + 80, 12);
    frame->setFillColor(engine::Color(0));
    frame->swallowTouches = true;

    std::vector<std::string> hours, minutes;
    for (int h = 1; h <= 12; ++h)
        hours.push_back(twoDigits(h));
    for (int m = 0; m < 60; m += 5)
        minutes.push_back(twoDigits(m));
    // Rows count from 0, so hour 7 is row 6; hour 0 reads as 12 and lands on row 11, as 12 itself
    // does.
    const int hourRow = (shown.hour == 0 ? 12 : shown.hour) - 1;
    // The minute division rounds down: 47 opens on row 9, which reads 45.
    wheel_ = engine::PickerWheel::create(
        ctx_.runtime,
        {.x = cx,
         .y = cy + 20,
         .rowHeight = kWheelRow,
         .visibleRows = 5,
         .font = "Lato-Regular.ttf",
         .fontSize = 35,
         .columns = {{hours, wheelWidth * 0.35, engine::TextAlign::Right, hourRow},
                     {minutes, wheelWidth * 0.3, engine::TextAlign::Center, shown.minute / 5},
                     {{"AM", "PM"}, wheelWidth * 0.35, engine::TextAlign::Center, shown.pm ? 1 : 0}}});
    window_->insert(wheel_);
    // Rows turning in and out fade into the frame at the wheel's top and bottom.
    const double fadeHeight = kWheelRow * 1.5;
    // Each fade is 90 high and centred 45 inside the wheel's edge, so their outer edges meet. It
    // is added after the wheel to lie over it, and takes no touches so that the rows beneath still
    // can.
    for (const bool top : {true, false}) {
        const double edge = cy + 20 + (top ? -1 : 1) * (wheel_->wheelHeight() / 2 - fadeHeight / 2);
        auto fade = engine::newRect(window_.get(), cx, edge, wheelWidth, fadeHeight);
        fade->setFill(
            engine::LinearGradient{engine::Color(0, 1), engine::Color(0, 0),
                                   top ? engine::GradientDirection::Down : engine::GradientDirection::Up});
        fade->setHitTestable(false);
    }
    wheel_->setName("timeWheel");
    // The hour column takes the first 0.35 of the width, so its border with the minutes lies 0.5 -
    // 0.35 = 0.15 left of centre: 36 on a 240 wide wheel.
    engine::newText(window_.get(), {.text = ":",
                                    .x = cx - wheelWidth * 0.15,
                                    .y = cy + 20,
                                    .font = "Lato-Regular.ttf",
                                    .fontSize = 35,
                                    .align = engine::TextAlign::Center,
                                    .color = engine::Color(1)})
        ->setHitTestable(false);
    turned_ = false;
    wheelStart_ = wheel_->selection();
    wheel_->onTurn = [this](const engine::PickerEvent&) { turned_ = true; };

    auto closeIcon = engine::newPicture(window_.get(), reminderIcon("closeTopics"), cx + frameWidth / 2 - 30,
                                        cy - (kWheelRow * 5 + 80) / 2 + 30, 37, 37);
    if (closeIcon) {
        closeIcon->setName("closeTime");
        closeIcon->onTap = [this](const engine::TapEvent&) {
            close();
            return true;
        };
    }
    overlay_ = ctx_.overlays.push(ctx_.scenes().currentName(), [this] { close(); });
}

void TimeWheelWindow::close() {
    if (!window_) return;
    // A column still coming to rest has been turned too.
    const bool turning = wheel_ && wheel_->selection() != wheelStart_;
    // Copied out before the wheel is let go below. Rows 11, 9, 1 give 12:45 PM; midnight comes
    // back as hour 12 with pm false, not as hour 0.
    std::optional<ReminderTime> chosen;
    if ((turned_ || turning) && wheel_) {
        const std::vector<int> rows = wheel_->selection();
        chosen = ReminderTime{rows[0] + 1, rows[1] * 5, rows[2] == 1};
    }
    window_->removeSelf();
    window_.reset();
    wheel_.reset();
    ctx_.overlays.remove(overlay_);
    // Called with the window already gone, so a handler that calls open() again gets a new window.
    if (chosen && onChoose) onChoose(*chosen);
}

}  // namespace brioluz
