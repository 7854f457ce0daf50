#pragma once
// The display tree as text, one object a line, indented by depth: kind, name, text, content bounds,
// opacity, and whether it is hidden. Written beside a failing step's screenshot.

#include <string>

#include "engine/display/Group.h"

namespace engine {

std::string dumpTree(const Group& root);

}  // namespace engine
