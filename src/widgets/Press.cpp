/*
 * Turns a node into a button by giving it one touch handler built around the dispatcher's focus. A
 * touch that goes down takes the focus, a move too far from the centre gives it up, and the end of
 * the touch runs the release action only if the node still holds it. The options and the active
 * flag live in shared state owned by the handler.
 */
#include "widgets/Press.h"

#include <cmath>
#include <memory>

namespace brioluz {

engine::Point contentCentre(const engine::Node& node) {
    const engine::Rect box = node.localBounds();
    return node.localToContent({box.centerX(), box.centerY()});
}

void makePressable(engine::TouchDispatcher& touches, engine::Node& node, PressOptions options) {
    auto state = std::make_shared<PressOptions>(std::move(options));
    // Off while the release action runs, so a touch it starts does not press the node again.
    auto active = std::make_shared<bool>(true);
    // The handler is stored in the node, so a shared pointer here would make the node own itself.
    // The node must already belong to a shared_ptr, or the lock fails and touches are refused.
    std::weak_ptr<engine::Node> weak = node.weak_from_this();
    node.onTouch = [&touches, state, active, weak](const engine::TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return false;
        engine::Node& n = *self;
        const bool focused = touches.focus(e.id) == &n;
        switch (e.phase) {
            case engine::TouchPhase::Began: {
                // Answers true without taking the focus, so the touch is used up but its later
                // phases find nothing held.
                if (!*active) return true;
                if (state->accepts && !state->accepts()) return false;
                touches.setFocus(&n, e.id);
                if (state->onPress) state->onPress(e);
                return true;
            }
            case engine::TouchPhase::Moved: {
                if (!focused) return false;
                const engine::Point c = contentCentre(n);
                if (std::hypot(e.x - c.x, e.y - c.y) > state->abandonDistance)
                    touches.setFocus(nullptr, e.id);
                return true;
            }
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                if (!focused) return false;
                touches.setFocus(nullptr, e.id);
                *active = false;
                if (state->onRelease) state->onRelease(e);
                *active = true;
                return true;
        }
        return false;
    };
}

}  // namespace brioluz
