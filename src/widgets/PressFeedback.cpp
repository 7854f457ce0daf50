/*
 * Layers a pressed look and a delayed action over makePressable. The press options built here
 * change the look and start the timers, and the node's handler is then wrapped so that losing the
 * focus during a move restores the rest look. One shared state holds the caller's options and the
 * lock, and the timer callbacks keep it alive after the release.
 */
#include "widgets/PressFeedback.h"

#include <memory>

#include "widgets/Press.h"

namespace brioluz {

namespace {
struct FeedbackState {
    FeedbackOptions options;
    bool locked = false;
};
}  // namespace

void addPressFeedback(engine::Runtime& runtime, engine::Node& node, FeedbackOptions options) {
    auto state = std::make_shared<FeedbackState>();
    state->options = std::move(options);
    engine::TouchDispatcher& touches = runtime.touches();

    PressOptions press;
    // Taken once from the present width, so the node must have its size before this call.
    press.abandonDistance = node.width();
    press.accepts = [state] {
        return !state->locked && (!state->options.accepts || state->options.accepts());
    };
    press.onPress = [state](const engine::TouchEvent&) {
        if (state->options.pressedLook) state->options.pressedLook();
    };
    press.onRelease = [&runtime, state](const engine::TouchEvent&) {
        FeedbackOptions& o = state->options;
        // Buttons that ask for it stay closed to presses from release until their time is up.
        if (o.lockedMs > 0) {
            state->locked = true;
            // With delayMs 20 and lockedMs 300 the lock opens 320 ms after release, 300 ms after
            // the delayed action is due.
            runtime.timers().start(o.delayMs + o.lockedMs, [state] { state->locked = false; });
        }
        if (o.actAtRelease && o.action) o.action();
        runtime.timers().start(o.delayMs, [state] {
            FeedbackOptions& o = state->options;
            if (o.restLook) o.restLook();
            if (!o.actAtRelease && o.action) o.action();
        });
    };
    makePressable(touches, node, std::move(press));

    // A finger that strays takes the pressed look away with the focus.
    auto pressable = node.onTouch;
    std::weak_ptr<engine::Node> weak = node.weak_from_this();
    node.onTouch = [&touches, state, pressable, weak](const engine::TouchEvent& e) {
        auto self = weak.lock();
        // Read before the inner handler runs, because that call is what drops the focus: held
        // before and not after means the finger strayed.
        const bool held = self && touches.focus(e.id) == self.get();
        const bool handled = pressable(e);
        if (held && e.phase == engine::TouchPhase::Moved && touches.focus(e.id) != self.get() &&
            state->options.restLook) {
            state->options.restLook();
        }
        return handled;
    };
}

}  // namespace brioluz
