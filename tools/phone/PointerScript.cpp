// Plays pointer gestures into a wlroots compositor (sway, cage) through its virtual-pointer extension:
// real Wayland input for the phone session checks, which the app receives as fingers.
//   brioluz-pointer WIDTH HEIGHT COMMAND...      (positions in the output's logical points)
//   tap X Y | down X Y | move X Y | up | drag X1 Y1 X2 Y2 | wait MS

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "virtual-pointer-client.h"

namespace {

// Both stay null until the registry announces them during the first round trip in main.
wl_seat* seat = nullptr;
zwlr_virtual_pointer_manager_v1* manager = nullptr;

// Called once for each object the compositor announces; binds the two that are needed, at version
// 1, and ignores the rest. With several seats the last one announced is kept.
void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}
// Does nothing, but must exist: libwayland calls through the listener table and aborts on a null
// entry.
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {global, globalRemove};

uint32_t millis() {
    using namespace std::chrono;
    // Wayland event times are 32-bit milliseconds with no fixed starting point, so the cast may
    // wrap, after about 49.7 days; only differences matter.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: brioluz-pointer WIDTH HEIGHT tap X Y | drag X1 Y1 X2 Y2 | wait MS ...\n");
        return 2;
    }
    const uint32_t width = std::strtoul(argv[1], nullptr, 10), height = std::strtoul(argv[2], nullptr, 10);
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "pointer: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, nullptr);
    // Waits until the compositor has sent its announcements, so a manager that is still null means
    // the extension is absent.
    wl_display_roundtrip(display);
    if (!manager) {
        std::fprintf(stderr, "pointer: the compositor has no virtual-pointer extension\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    wl_display_roundtrip(display);
    pause(400);  // clients see the new pointer device before it moves

    // The position is sent relative to the WIDTH by HEIGHT extent: x 180 with width 360 is the
    // middle. Fractions are cut off. The frame event closes the group, and the round trip makes
    // the compositor process it before the next step.
    auto moveTo = [&](double x, double y) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, millis(), static_cast<uint32_t>(x),
                                                static_cast<uint32_t>(y), width, height);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    };
    auto button = [&](bool down) {
        zwlr_virtual_pointer_v1_button(
            pointer, millis(), BTN_LEFT,
            down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    };
    std::vector<std::string> args(argv + 3, argv + argc);
    // Takes the next argument and moves i onto it, so after "tap 100 200" the loop goes on with
    // the following command. An argument missing at the end reads as 0.
    auto number = [&](std::size_t& i) { return i + 1 < args.size() ? std::atof(args[++i].c_str()) : 0.0; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& command = args[i];
        if (command == "tap") {
            double x = number(i), y = number(i);
            moveTo(x, y);
            button(true);
            // Holds the press for a moment, so that press and release arrive with different times.
            pause(60);
            button(false);
        } else if (command == "down") {
            double x = number(i), y = number(i);
            moveTo(x, y);
            button(true);
        } else if (command == "move") {
            double x = number(i), y = number(i);
            moveTo(x, y);
        } else if (command == "up") {
            button(false);
        } else if (command == "drag") {
            double x1 = number(i), y1 = number(i), x2 = number(i), y2 = number(i);
            moveTo(x1, y1);
            button(true);
            // Moves in twelve equal steps, 16 ms apart, about 0.2 s in all. From x 100 to 220 it
            // visits 110, 120 and so on, and step 12 lands on the end point before the button is
            // released.
            for (int step = 1; step <= 12; ++step) {
                pause(16);
                moveTo(x1 + (x2 - x1) * step / 12, y1 + (y2 - y1) * step / 12);
            }
            button(false);
        } else if (command == "wait") {
            pause(static_cast<int>(number(i)));
        } else {
            // Commands are played as they are read, so those before an unknown one have already
            // taken effect.
            std::fprintf(stderr, "pointer: unknown command %s\n", command.c_str());
            return 2;
        }
    }
    // The pointer device stays for a moment after the last event; the round trip then delivers its
    // removal before the connection closes.
    pause(100);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
