#include "widgets/TapRipple.h"

#include <any>
#include <string>

#include "engine/display/Display.h"

namespace brioluz {

namespace {
bool isSwatch(const engine::Node& n) {
    auto it = n.data.find("myName");
    if (it == n.data.end()) return false;
    const auto* name = std::any_cast<std::string>(&it->second);
    return name && *name == "tema";
}
}  // namespace

void showTapRipple(engine::Transitions& transitions, engine::Node& target, double radius, bool dark,
                   std::function<void()> done) {
    engine::Group* parent = target.parent();
    if (!parent) {
        if (done) done();
        return;
    }
    auto circle = engine::newCircle(parent, target.x(), target.y(), radius);
    engine::Color colour = dark ? engine::Color(0, 0.15) : engine::Color(1, 0.15);
    if (isSwatch(target)) colour = engine::Color(1, 0.45);
    circle->setFillColor(colour);
    circle->setScale(0.1, 0.1);
    circle->setVisible(false);
    engine::Animation a;
    a.time = 300;
    a.easing = engine::easing::outCubic;
    a.set("xScale", 1).set("yScale", 1);
    a.onStart = [](engine::Node& n) { n.setVisible(true); };
    auto finish = [done](engine::Node& n) {
        n.removeSelf();
        if (done) done();
    };
    a.onComplete = finish;
    a.onCancel = finish;
    transitions.to(circle, a);
}

}  // namespace brioluz
