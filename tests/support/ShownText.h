#pragma once
// Whether a person looking at the phone's screen would read a text, as a flow's assertVisible decides.

#include <string>

#include "engine/display/Stage.h"
#include "engine/sim/flow/Visibility.h"

namespace brioluz::testing {

inline bool isTextShown(const engine::Stage& stage, const std::string& text) {
    engine::Selector selector;
    selector.text = text;
    const engine::Rect screen{stage.originX(), stage.originY(), stage.visibleWidth(), stage.visibleHeight()};
    return !engine::DrawOrder(stage).matches(selector, screen).empty();
}

}  // namespace brioluz::testing
