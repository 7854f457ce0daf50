#pragma once
// Which objects lie under a content point, for touch dispatch.

#include <vector>

#include "engine/display/Node.h"

namespace engine {

// Objects under `p`, topmost first, that have a touch or tap handler and can be hit: shown (visible, alpha > 0,
// with every ancestor) or marked isHitTestable (an invisible ancestor still hides them unless it is hit-testable
// too). A group's clip box cuts its children off outside it.
std::vector<Node*> nodesAt(const Group& root, Point p);

}  // namespace engine
