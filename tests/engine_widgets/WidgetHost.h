#pragma once
// A headless phone for the widget tests: a finger that drags in frame-sized steps, and the clock.

#include <cstdint>

#include "engine/sim/HeadlessHost.h"

namespace engine::testing {

struct WidgetHost {
    WallClock wall = WallClock::virtualAt(1'768'464'000);
    HeadlessHost host;

    explicit WidgetHost(const DeviceProfile& device = defaultDevice()) : host(device, wall) { host.start(); }

    Runtime& runtime() { return host.runtime(); }
    Stage& stage() { return host.runtime().stage(); }

    // Down at `from`, then `steps` moves a frame apart to `to`, then up there at once: a fling when fast.
    void drag(Point from, Point to, int steps = 4, bool lift = true) {
        host.press(from);
        for (int i = 1; i <= steps; ++i) {
            host.advance(1000.0 / 60.0);
            host.move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
        if (lift) host.release(to);
    }
};

}  // namespace engine::testing
