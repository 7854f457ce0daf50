/*
 * Installs a touch handler that uses the dispatcher's focus as its only record of a press: Began
 * takes the focus, and the later phases act only while the row still has it.
 */
#include "widgets/ListRowPress.h"

#include <memory>

namespace brioluz {

void makeListRowPressable(engine::TouchDispatcher& touches, engine::Node& row,
                          const std::shared_ptr<engine::ScrollView>& list, RowPressOptions options) {
    auto state = std::make_shared<RowPressOptions>(std::move(options));
    std::weak_ptr<engine::Node> weakRow = row.weak_from_this();
    std::weak_ptr<engine::ScrollView> weakList = list;
    // The row is captured weakly because a handler owning its own row would keep it alive for
    // good; touches is captured by reference and has to outlive the handler.
    row.onTouch = [&touches, state, weakRow, weakList](const engine::TouchEvent& e) {
        auto self = weakRow.lock();
        if (!self) return false;
        const bool focused = touches.focus(e.id) == self.get();
        switch (e.phase) {
            case engine::TouchPhase::Began:
                if (state->accepts && !state->accepts()) return false;
                touches.setFocus(self.get(), e.id);
                return true;
            case engine::TouchPhase::Moved:
                if (!focused) return false;
                if (engine::ScrollView::wantsHandOver(e)) {
                    // If the list is gone, the row simply keeps the touch.
                    if (auto l = weakList.lock()) return l->takeFocus(e);
                }
                return true;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                if (!focused) return false;
                touches.setFocus(nullptr, e.id);
                if (state->onRelease) state->onRelease();
                return true;
        }
        return false;
    };
}

}  // namespace brioluz
