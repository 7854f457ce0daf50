/*
 * Builds side-by-side columns of labels and turns touches into a chosen row for each column. A
 * column's row group sits at y = -row * rowHeight when that row is in the band; offsetFor and
 * rowAt convert between the two. A drag moves the group directly, while taps, flings and selectRow
 * all go through settle, which fixes the selected row first, then moves the group and reports on
 * arrival. A new touch cancels that movement and takes the column over where it stands.
 */
#include "engine/widgets/PickerWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/FingerSpeed.h"
#include "engine/widgets/Momentum.h"

namespace engine {

namespace {

constexpr double kLabelPad = 10;

}  // namespace

struct PickerWheel::Column {
    GroupPtr frame;  // clipped, centred on the column
    GroupPtr rows;   // moves: y = offset (0 puts row 0 in the band)
    std::vector<std::shared_ptr<Text>> labels;
    int selected = 0;
    bool caught = false;   // the touch stopped a spin
    int restingRow = 0;    // where it last came to rest: a user turn is reported against it
    TimerHandle tracking;  // keeps the band's colour on the row passing through it during a spin
    bool dragging = false;
    double dragStartOffset = 0;
    FingerSpeed speed;
};

std::shared_ptr<PickerWheel> PickerWheel::create(Runtime& runtime, PickerWheelOptions options) {
    return std::make_shared<PickerWheel>(runtime, std::move(options));
}

PickerWheel::PickerWheel(Runtime& runtime, PickerWheelOptions options)
    : runtime_(runtime), options_(std::move(options)) {
    setName("picker wheel");
    if (options_.visibleRows < 1) options_.visibleRows = 1;
    if (options_.visibleRows % 2 == 0) ++options_.visibleRows;
    for (const auto& c : options_.columns)
        width_ += c.width;
    height_ = options_.visibleRows * options_.rowHeight;
    setPosition(options_.x, options_.y);

    auto back = newRect(this, 0, 0, width_, height_);
    back->setFillColor(options_.background);
    // The band of the selected rows: two hairlines.
    for (double edge : {-0.5, 0.5}) {
        auto rule = newRect(this, 0, edge * options_.rowHeight, width_, 1);
        rule->setFillColor(options_.selectedColor.withAlpha(0.25));
    }
    // Columns are laid out from the left edge around the wheel's centre: widths 80 and 100 give
    // left = -90, so their centres land at -50 and 40.
    double left = -width_ / 2;
    for (std::size_t i = 0; i < options_.columns.size(); ++i) {
        const PickerColumn& column = options_.columns[i];
        auto col = std::make_unique<Column>();
        col->frame = newGroup(this);
        col->frame->setPosition(left + column.width / 2, 0);
        col->frame->setClip(Rect{-column.width / 2, -height_ / 2, column.width, height_});
        // This unpainted rectangle takes the column's touches. It must stay the frame's first
        // child, because handleTouch gives the focus to child(0).
        auto area = newRect(col->frame.get(), 0, 0, column.width, height_);
        area->setFill(NoFill{});
        int index = static_cast<int>(i);
        area->onTouch = [this, index](const TouchEvent& e) { return handleTouch(index, e); };
        col->rows = newGroup(col->frame.get());
        double labelX = column.align == TextAlign::Left    ? -column.width / 2 + kLabelPad
                        : column.align == TextAlign::Right ? column.width / 2 - kLabelPad
                                                           : 0;
        double anchorX = column.align == TextAlign::Left ? 0 : column.align == TextAlign::Right ? 1 : 0.5;
        for (std::size_t r = 0; r < column.labels.size(); ++r) {
            TextOptions o;
            o.text = column.labels[r];
            o.font = options_.font;
            o.fontSize = options_.fontSize;
            o.color = options_.fontColor;
            o.x = labelX;
            o.y = static_cast<double>(r) * options_.rowHeight;
            auto t = newText(col->rows.get(), o);
            t->setAnchorX(anchorX);
            col->labels.push_back(t);
        }
        // The column must be in columns_ before selectRow, which ignores an index it does not find
        // there. With the default time of 0 settle places the row at once; its animated path needs
        // weak_from_this, which holds nothing during construction.
        columns_.push_back(std::move(col));
        left += column.width;
        selectRow(index, column.startRow);
    }
}

PickerWheel::~PickerWheel() = default;

void PickerWheel::releaseResources() {
    for (auto& c : columns_)
        stopTracking(*c);
    onTurn = nullptr;
    Group::releaseResources();
}

int PickerWheel::selectedRow(int column) const {
    if (column < 0 || column >= columnCount()) return -1;
    return columns_[static_cast<std::size_t>(column)]->selected;
}

std::vector<int> PickerWheel::selection() const {
    std::vector<int> out;
    for (const auto& c : columns_)
        out.push_back(c->selected);
    return out;
}

const std::string& PickerWheel::label(int column, int row) const {
    static const std::string none;
    if (column < 0 || column >= columnCount()) return none;
    const auto& labels = options_.columns[static_cast<std::size_t>(column)].labels;
    return row >= 0 && row < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(row)] : none;
}

// Rounds to the nearest row and keeps it inside the column: with rowHeight 60, -130 gives row 2,
// and 40 (pulled past the top) gives row 0. An empty column also gives 0.
int PickerWheel::rowAt(const Column& c, double offset) const {
    int last = std::max(0, static_cast<int>(c.labels.size()) - 1);
    return std::clamp(static_cast<int>(std::lround(-offset / options_.rowHeight)), 0, last);
}

void PickerWheel::highlight(int column) {
    Column& c = *columns_[static_cast<std::size_t>(column)];
    int band = rowAt(c, c.rows->y());
    for (std::size_t r = 0; r < c.labels.size(); ++r)
        c.labels[r]->setColor(static_cast<int>(r) == band ? options_.selectedColor : options_.fontColor);
}

// Passes byUser as false, so onTurn stays silent, but the resting row still changes and a later
// user turn is compared with it.
void PickerWheel::selectRow(int column, int row, double timeMs) {
    if (column < 0 || column >= columnCount()) return;
    settle(column, row, timeMs, false);
}

void PickerWheel::settle(int column, int row, double timeMs, bool byUser) {
    Column& c = *columns_[static_cast<std::size_t>(column)];
    // The trip through the offset clamps the row: in a column of 5, 9 becomes 4 and -1 becomes 0.
    row = rowAt(c, offsetFor(row));
    c.selected = row;
    runtime_.transitions().cancel(c.rows.get());
    stopTracking(c);
    // Runs on arrival. The resting row is updated before the listener is called, and a turn that
    // ends on the row it started from is not reported.
    auto report = [this, column, byUser] {
        Column& col = *columns_[static_cast<std::size_t>(column)];
        stopTracking(col);
        highlight(column);
        bool turned = col.selected != col.restingRow;
        col.restingRow = col.selected;
        if (byUser && turned && onTurn) {
            // The copy keeps the function alive while it runs, even if it replaces or clears
            // onTurn.
            auto listener = onTurn;
            listener(PickerEvent{column, col.selected});
        }
    };
    if (timeMs <= 0 || c.rows->y() == offsetFor(row)) {
        c.rows->setY(offsetFor(row));
        report();
        return;
    }
    Animation a;
    a.time = timeMs;
    a.easing = easing::outCubic;
    a.set("y", offsetFor(row));
    a.onComplete = [report](Node&) { report(); };
    runtime_.transitions().to(c.rows, a);
    std::weak_ptr<Node> weak = weak_from_this();
    // Runs until stopTracking ends it; the weak pointer keeps a late tick from using a wheel that
    // is gone.
    c.tracking = runtime_.timers().start(
        1000.0 / 60.0,
        [this, weak, column] {
            if (weak.lock()) highlight(column);
        },
        Timers::forever);
}

void PickerWheel::stopTracking(Column& c) {
    if (c.tracking) runtime_.timers().cancel(c.tracking);
    c.tracking = {};
}

bool PickerWheel::handleTouch(int column, const TouchEvent& e) {
    Column& c = *columns_[static_cast<std::size_t>(column)];
    // The most negative offset, -240 for 5 rows of 60. With no labels it comes out positive, hence
    // the std::min with 0 in the clamp below.
    double last = offsetFor(static_cast<int>(c.labels.size()) - 1);
    switch (e.phase) {
        case TouchPhase::Began:
            runtime_.touches().setFocus(c.frame->child(0).get(), e.id);
            // A finger on a spinning column catches it where it is.
            c.caught = runtime_.transitions().cancel(c.rows.get()) > 0;
            stopTracking(c);
            // A tap counts its steps from selected, so it must name the row now in the band, not
            // the one the spin was heading for.
            c.selected = rowAt(c, c.rows->y());
            c.dragging = true;
            c.dragStartOffset = c.rows->y();
            c.speed.start(e.time, e.y);
            break;
        case TouchPhase::Moved: {
            if (!c.dragging) break;
            c.speed.add(e.time, e.y);
            double wanted = c.dragStartOffset + (e.y - e.yStart);
            double p = std::clamp(wanted, std::min(last, 0.0), 0.0);
            if (wanted != p) p += momentum::rubberBand(wanted - p, height_);
            c.rows->setY(p);
            highlight(column);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (!c.dragging) break;
            c.dragging = false;
            runtime_.touches().setFocus(nullptr, e.id);
            bool tap = std::hypot(e.x - e.xStart, e.y - e.yStart) <= TouchDispatcher::tapSlop;
            // Checked before the plain tap, so a touch that stops a spin settles on the row it
            // caught and does not also pick the row under the finger.
            if (tap && c.caught) {
                settle(column, c.selected, 150, true);
                break;
            }
            if (tap && e.phase == TouchPhase::Ended) {
                // A tap above or below the band turns the tapped row into it.
                Point local = c.frame->contentToLocal({e.x, e.y});
                // local.y is measured from the middle of the band: with rowHeight 60, a tap at -70
                // gives -1, the row above. settle clamps steps that lead past either end.
                int steps = static_cast<int>(std::lround(local.y / options_.rowHeight));
                settle(column, c.selected + steps, 250, true);
                break;
            }
            if (e.phase == TouchPhase::Ended) c.speed.add(e.time, e.y);
            double v = c.speed.atRelease(e.time);
            double rest = momentum::restingOffset(c.rows->y(), v);
            int row = rowAt(c, rest);
            // The spin lasts about as long as a free slide would, shorter for a small step.
            double distance = std::fabs(offsetFor(row) - c.rows->y());
            // The 0.4 floor avoids dividing by zero after a still release: 30 units at speed 0
            // take 150 ms, 600 units at speed 2 take 600 ms.
            double time = std::clamp(distance / std::max(std::fabs(v), 0.4) * 2, 150.0, 900.0);
            settle(column, row, time, true);
            break;
        }
    }
    return true;
}

}  // namespace engine
