/*
 * Grows a translucent circle at the target's position in the target's own group, then removes it
 * and calls the caller back, whether the growth completed or was cancelled.
 */
#include "widgets/TapRipple.h"

#include "engine/display/Display.h"

namespace brioluz {

namespace {
engine::Color colourOf(RippleTone tone) {
    switch (tone) {
        case RippleTone::Light:
            return engine::Color(1, 0.15);
        case RippleTone::Dark:
            return engine::Color(0, 0.15);
        case RippleTone::OnSwatch:
            return engine::Color(1, 0.45);
    }
    return engine::Color(1, 0.15);
}
}  // namespace

void showTapRipple(engine::Transitions& transitions, engine::Node& target, double radius, RippleTone tone,
                   std::function<void()> done) {
    engine::Group* parent = target.parent();
    // With no group to draw in there is no ripple, but the callback still runs, so a caller that
    // waits for it goes on.
    if (!parent) {
        if (done) done();
        return;
    }
    auto circle = engine::newCircle(parent, target.x(), target.y(), radius);
    circle->setFillColor(colourOf(tone));
    circle->setScale(0.1, 0.1);
    circle->setVisible(false);
    engine::Animation a;
    a.time = 300;
    a.easing = engine::easing::outCubic;
    a.set("xScale", 1).set("yScale", 1);
    a.onStart = [](engine::Node& n) { n.setVisible(true); };
    // The circle leaves its group before the callback, which may therefore rebuild or remove what
    // lay under it.
    auto finish = [done](engine::Node& n) {
        n.removeSelf();
        if (done) done();
    };
    a.onComplete = finish;
    a.onCancel = finish;
    transitions.to(circle, a);
}

}  // namespace brioluz
