#pragma once
// Which objects lie under a content point, for touch dispatch.

#include <vector>

#include "engine/display/Group.h"

namespace engine {

// Objects under `p`, topmost first, that take touches (a touch or tap handler, or swallowTouches) and can be
// hit: shown, or hit-testable while invisible (an invisible group hides its children unless it is
// hit-testable too). A group's clip cuts its children off outside the clip rectangle.
std::vector<Node*> nodesAt(const Group& root, Point p);

}  // namespace engine
