/*
 * Builds the panel of cadence rows afresh on each opening and drops it on closing, so a set
 * window_ is what marks it as open. A tap on a row goes through choose(), which moves the mark,
 * reports the position through onChoose and leaves a short timer to call close(). The dimmed layer
 * and the back key reach close() directly, with nothing reported.
 */
#include "screens/reminders/FrequencyListWindow.h"

#include <algorithm>
#include <string>

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "model/ReminderSchedule.h"
#include "screens/reminders/ReminderLook.h"
#include "widgets/BarLayout.h"

namespace brioluz {

namespace {
constexpr double kFrequencyRow = 55, kFrequencyWidth = 350;
constexpr double kCloseAfterChoiceMs = 100;
}  // namespace

// The comparison is exact, so a value off by even a fraction of a second counts as not in the
// list. The result is never negative, and callers index the list with it unchecked.
int frequencyPosition(double seconds) {
    const auto it = std::find(frequencyValues.begin(), frequencyValues.end(), seconds);
    return it == frequencyValues.end() ? kFrequencyCount - 1 : static_cast<int>(it - frequencyValues.begin());
}

FrequencyListWindow::~FrequencyListWindow() {
    // The overlay entry's callback captures this object, so the entry must not outlive it.
    if (window_) ctx_.overlays.remove(overlay_);
}

void FrequencyListWindow::open(int marked) {
    if (window_) return;
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double cx = screen.centerX(), cy = screen.top + screen.height / 2;
    window_ = engine::newGroup(&layer_);
    auto shade = dimmedScreen(*window_, screen, 0.2);
    shade->onTap = [this](const engine::TapEvent&) {
        close();
        return true;
    };
    const double panelHeight = kFrequencyRow * kFrequencyCount + 20;
    auto panel = engine::newRect(window_.get(), cx, cy, kFrequencyWidth + 20, panelHeight);
    panel->setFillColor(engine::Color(0, 0.95));
    // Keeps a tap on the panel's 10-unit margin from reaching the dimmed layer, which would close
    // the window.
    panel->swallowTouches = true;
    const double left = cx - kFrequencyWidth / 2;
    // The first row's top edge, kept so that choose() can place the mark later. Nine rows make the
    // panel 55 * 9 + 20 = 515 high, so this is cy - 247.5.
    top_ = cy - panelHeight / 2 + 10;
    for (int i = 0; i < kFrequencyCount; ++i) {
        const double rowY = top_ + kFrequencyRow * i + kFrequencyRow / 2;
        auto row = engine::newRect(window_.get(), cx, rowY, kFrequencyWidth, kFrequencyRow);
        row->setFillColor(engine::Color(0, 0.01));
        row->setName("frecuency" + std::to_string(i + 1));
        row->onTap = [this, i](const engine::TapEvent&) {
            choose(i);
            return true;
        };
        engine::newPicture(window_.get(), reminderIcon("frecuencySelector"), left + kFrequencyRow / 2, rowY,
                           kFrequencyRow, kFrequencyRow);
        auto label = engine::newText(window_.get(), {.text = std::string(frequencyItemTexts[i]),
                                                     .x = left + kFrequencyRow + 10,
                                                     .y = rowY,
                                                     .fontSize = 26,
                                                     .color = engine::Color(1)});
        label->setAnchorX(0);
        label->setHitTestable(false);
    }
    marker_ =
        engine::newPicture(window_.get(), reminderIcon("frecuencySelectorSelected"), left + kFrequencyRow / 2,
                           top_ + kFrequencyRow * marked + kFrequencyRow / 2, kFrequencyRow, kFrequencyRow);
    if (marker_) marker_->setHitTestable(false);
    overlay_ = ctx_.overlays.push(ctx_.scenes().currentName(), [this] { close(); });
}

void FrequencyListWindow::choose(int position) {
    if (marker_) marker_->setY(top_ + kFrequencyRow * position + kFrequencyRow / 2);
    if (onChoose) onChoose(position);
    later_.after(kCloseAfterChoiceMs, [this] { close(); });
}

void FrequencyListWindow::close() {
    if (!window_) return;
    // Drops a close still pending from a choice, so that it can't shut a window opened again
    // within those 100 ms.
    later_.leave();
    window_->removeSelf();
    window_.reset();
    marker_.reset();
    ctx_.overlays.remove(overlay_);
}

}  // namespace brioluz
