#pragma once
// The reminder screen's time window: a three-column wheel (hour, minute in steps of five, AM/PM) in a
// frame over the dimmed screen. The wheel's values count only once it has been turned: closing an
// untouched wheel keeps the time it opened on, even a minute the wheel cannot show.

#include <functional>
#include <memory>
#include <vector>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/widgets/PickerWheel.h"
#include "model/ReminderSchedule.h"

namespace brioluz {

class TimeWheelWindow {
  public:
    TimeWheelWindow(AppContext& ctx, engine::Group& layer) : ctx_(ctx), layer_(layer) {}
    ~TimeWheelWindow();
    TimeWheelWindow(const TimeWheelWindow&) = delete;
    TimeWheelWindow& operator=(const TimeWheelWindow&) = delete;

    // The window closed on a wheel that was turned: the time it shows.
    std::function<void(const ReminderTime&)> onChoose;

    // Opens on `shown`; does nothing while open.
    void open(const ReminderTime& shown);
    void close();
    bool isOpen() const { return window_ != nullptr; }

  private:
    AppContext& ctx_;
    engine::Group& layer_;
    engine::GroupPtr window_;
    std::shared_ptr<engine::PickerWheel> wheel_;
    bool turned_ = false;
    std::vector<int> wheelStart_;
    OverlayStack::Handle overlay_ = 0;
};

}  // namespace brioluz
