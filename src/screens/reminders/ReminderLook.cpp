/*
 * Turns icon names into asset paths and builds the black layer that the windows open on.
 */
#include "screens/reminders/ReminderLook.h"

namespace brioluz {

namespace {
constexpr const char* kIcons = "assets/icon-font/";
}  // namespace

std::string reminderIcon(const char* name) {
    // "edit" gives "assets/icon-font/edit.png".
    return std::string(kIcons) + name + ".png";
}

std::shared_ptr<engine::RectShape> dimmedScreen(engine::Group& window, const ScreenBox& screen,
                                                double alpha) {
    // Already inside the window when returned; a caller may add its own tap handler.
    auto shade = engine::newRect(&window, screen.centerX(), screen.top + screen.height / 2, screen.width,
                                 screen.height);
    shade->setFillColor(engine::Color(0, alpha));
    shade->swallowTouches = true;
    return shade;
}

}  // namespace brioluz
