#pragma once
// The reminder screen's frequency window: the nine cadences in a panel over the dimmed screen, a mark on
// the current one. A tapped row is chosen at once and the window closes a moment later, so the mark is
// seen to move; a tap beside the panel closes it with nothing chosen.

#include <functional>
#include <memory>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/display/Picture.h"
#include "widgets/ScreenTimers.h"

namespace brioluz {

// The row of a cadence in seconds; the last row for a value not in the list.
int frequencyPosition(double seconds);

class FrequencyListWindow {
  public:
    FrequencyListWindow(AppContext& ctx, engine::Group& layer) : ctx_(ctx), layer_(layer) {}
    ~FrequencyListWindow();
    FrequencyListWindow(const FrequencyListWindow&) = delete;
    FrequencyListWindow& operator=(const FrequencyListWindow&) = delete;

    // A row was tapped: its position in the list.
    std::function<void(int position)> onChoose;

    // Opens with the mark on `marked`; does nothing while open.
    void open(int marked);
    void close();
    bool isOpen() const { return window_ != nullptr; }

  private:
    void choose(int position);

    AppContext& ctx_;
    engine::Group& layer_;
    // The close after a choice: it never runs once the window has closed another way.
    ScreenTimers later_{ctx_.runtime.timers()};
    engine::GroupPtr window_;
    std::shared_ptr<engine::Picture> marker_;
    double top_ = 0;
    OverlayStack::Handle overlay_ = 0;
};

}  // namespace brioluz
