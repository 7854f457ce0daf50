#pragma once
// The touch of a row inside a scrolling list: the row takes the touch when it goes down, hands it to
// the list once the finger has moved more than 10 units vertically (the list then scrolls from there),
// and acts when the touch ends while the row still holds it. A sideways wobble is still a tap.

#include <functional>

#include "engine/display/Node.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/widgets/ScrollView.h"

namespace brioluz {

struct RowPressOptions {
    // When set and false the row ignores the touch (inactive, or a panel lies over the list).
    std::function<bool()> accepts;
    std::function<void()> onRelease;
};

// Replaces the row's touch handler. The row holds the list weakly.
void makeListRowPressable(engine::TouchDispatcher& touches, engine::Node& row,
                          const std::shared_ptr<engine::ScrollView>& list, RowPressOptions options);

}  // namespace brioluz
