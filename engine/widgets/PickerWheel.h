#pragma once
// A picker wheel: side-by-side columns of labels that turn under the finger and always come to rest with
// one row in the middle band, the selected row. A drag turns a column, a fling spins it on and it snaps to
// the nearest row, a tap on a row above or below the band turns that row in. Rows count from 0.
//
//     auto wheel = PickerWheel::create(runtime, {.x = 384, .y = 500, .rowHeight = 60, .fontSize = 35,
//                                                .columns = {{hours, 80, TextAlign::Right, 6}, ...}});
//     wheel->onTurn = [](const PickerEvent& e) { ... e.column, e.row ... };

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/runtime/Timers.h"

namespace engine {

class Runtime;

struct PickerColumn {
    std::vector<std::string> labels;
    double width = 100;
    TextAlign align = TextAlign::Center;
    int startRow = 0;
};

struct PickerWheelOptions {
    double x = 0, y = 0;  // the centre
    double rowHeight = 40;
    int visibleRows = 5;  // odd: as many above the band as below
    std::string font = "Roboto-Regular.ttf";
    double fontSize = 22;
    Color fontColor{1, 0.65};
    Color selectedColor{1};
    Color background{0};
    std::vector<PickerColumn> columns{};
};

struct PickerEvent {
    int column = 0;
    int row = 0;
};

class PickerWheel : public Group {
  public:
    static std::shared_ptr<PickerWheel> create(Runtime& runtime, PickerWheelOptions options);
    PickerWheel(Runtime& runtime, PickerWheelOptions options);
    ~PickerWheel() override;

    int columnCount() const { return static_cast<int>(columns_.size()); }
    // The row in the band of each column (a turning column: the row it is coming to rest on).
    int selectedRow(int column) const;
    std::vector<int> selection() const;
    const std::string& label(int column, int row) const;
    // Turns a column to a row (kept inside its rows), at once or over timeMs; no event.
    void selectRow(int column, int row, double timeMs = 0);

    double wheelWidth() const { return width_; }
    double wheelHeight() const { return height_; }

    // A column the user turned came to rest on another row.
    std::function<void(const PickerEvent&)> onTurn;

    void releaseResources() override;

  private:
    struct Column;
    bool handleTouch(int column, const TouchEvent& e);
    void settle(int column, int row, double timeMs, bool byUser);
    void highlight(int column);
    void stopTracking(Column& c);
    double offsetFor(int row) const { return -row * options_.rowHeight; }
    int rowAt(const Column& c, double offset) const;

    Runtime& runtime_;
    PickerWheelOptions options_;
    double width_ = 0, height_ = 0;
    std::vector<std::unique_ptr<Column>> columns_;
};

using PickerWheelPtr = std::shared_ptr<PickerWheel>;

}  // namespace engine
