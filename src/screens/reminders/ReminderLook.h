#pragma once
// What the reminder settings screen and its windows share of their look: where their icons are, and the
// dimmed layer each window opens on.

#include <memory>
#include <string>

#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "widgets/BarLayout.h"

namespace brioluz {

// The path of one of the screen's icons, by name.
std::string reminderIcon(const char* name);

// A black layer over the whole screen that keeps touches from the screen below.
std::shared_ptr<engine::RectShape> dimmedScreen(engine::Group& window, const ScreenBox& screen, double alpha);

}  // namespace brioluz
