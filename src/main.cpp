// The simulator's entry point: reads the command line, builds the simulated phone, and runs the app in the
// window or headless.

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/AppIdentity.h"
#include "engine/device/DeviceProfile.h"
#include "engine/render/TestCard.h"
#include "engine/runtime/Runtime.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/Options.h"
#include "engine/sim/WindowHost.h"
#include "engine/sim/flow/FlowRunner.h"
#include "engine/sim/monkey/Monkey.h"
#include "engine/sim/services/SimPhone.h"

namespace {

// What runs on the phone: the app, or the engine's test card alone (--test-card). The result is kept by the
// runtime for the run.
std::shared_ptr<void> installOnPhone(engine::Runtime& runtime, const engine::Options& o) {
    if (o.testCard) {
        runtime.stage().scenes().insert(engine::buildTestCard(runtime.stage().area()));
        // The test card leaves no app object to keep, so the runtime is handed an empty pointer.
        return nullptr;
    }
    // The pointer to void hides the app's type from the engine but still remembers how to destroy
    // it.
    return std::shared_ptr<void>(brioluz::installApp(runtime));
}

void setUpApp(engine::Runtime& runtime, const engine::Options& o) {
    runtime.adoptApp(installOnPhone(runtime, o));
}

// Flows type into the control with the keyboard focus as the keyboard would.
engine::FlowTyping keyboardTyping() {
    engine::FlowTyping typing;
    typing.type = [](engine::Runtime& rt, const std::string& text) { return rt.textInput(text); };
    typing.erase = [](engine::Runtime& rt, int characters) {
        // Without a focused text control nothing is sent and the caller learns of it; with one,
        // even a count of 0 reports success.
        if (!rt.hasTextInputFocus()) return false;
        for (int i = 0; i < characters; ++i) {
            // Each character takes a full press and release, so erasing 3 characters sends 6 key
            // events.
            rt.key(engine::KeyEvent{"back", engine::KeyPhase::Down, "backspace"});
            rt.key(engine::KeyEvent{"back", engine::KeyPhase::Up, "backspace"});
        }
        return true;
    };
    return typing;
}

std::unique_ptr<engine::SimPhone> makePhone(const engine::Options& o, const engine::DeviceProfile& device,
                                            engine::WallClock& wall, bool window) {
    engine::SimPhoneOptions p;
    p.home = o.home;
    p.reset = o.reset;
    p.device = device;
    p.window = window;
    p.openUrls = o.openUrls;
    // Holds the clock by reference, so the caller's clock must outlive the phone; both callers
    // declare it first.
    p.wallSeconds = [&wall] { return static_cast<long long>(wall.seconds()); };
    return engine::SimPhone::create(p);
}

int runHeadless(const engine::Options& o, const engine::DeviceProfile& device) {
    // Without a clock option the virtual clock starts at the computer's current time.
    auto wall = engine::WallClock::virtualAt(o.clock.value_or(static_cast<std::int64_t>(std::time(nullptr))));
    auto phone = makePhone(o, device, wall, false);
    if (!phone) return 1;
    // The host receives a plain pointer to the phone. Being declared last, it is destroyed first,
    // while the phone and the clock still exist.
    engine::HeadlessHost host(device, wall, phone.get());
    // The seed is pinned before the app is installed, so random draws made during installation
    // follow it too.
    if (o.seed) host.runtime().random().pin(*o.seed);
    setUpApp(host.runtime(), o);
    host.start();
    // A wait of 0 or less still advances by one frame's time before a screenshot is saved.
    host.advance(o.waitMs > 0 ? o.waitMs : engine::Runtime::frameMs);
    if (!o.screenshot.empty() && !host.saveScreenshot(o.screenshot)) return 1;
    return 0;
}

int runWindow(const engine::Options& o, const engine::DeviceProfile& device) {
    auto wall = engine::WallClock::real(o.clock);
    auto phone = makePhone(o, device, wall, true);
    if (!phone) return 1;
    engine::WindowHost host(device, wall, phone.get(), o.scale);
    // The window must open before the app is installed; if it does not, the run ends with 1 and no
    // app is built.
    if (!host.open()) return 1;
    if (o.seed) host.runtime().random().pin(*o.seed);
    setUpApp(host.runtime(), o);
    return host.run();
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = engine::parseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "brioluz: %s\n", parsed.error.c_str());
        // Exit code 2 stands for a command line that cannot be used, here and for an unknown
        // device; the run functions return 1 when setting up fails.
        return 2;
    }
    const engine::Options& o = *parsed.options;
    // Help and the device list are answered before the device is looked up, so an unknown device
    // name does not stop them.
    if (o.help) {
        std::fputs(engine::optionsUsage().c_str(), stdout);
        return 0;
    }
    if (o.listDevices) {
        std::fputs(engine::describeDevices().c_str(), stdout);
        return 0;
    }
    // A copy, so that the changes below stay out of the engine's own device profiles.
    engine::DeviceProfile device = engine::defaultDevice();
    if (!o.device.empty()) {
        const engine::DeviceProfile* found = engine::findDevice(o.device);
        if (!found) {
            std::fprintf(stderr, "brioluz: no device named %s (--list-devices shows them)\n",
                         o.device.c_str());
            return 2;
        }
        device = *found;
    }
    // The switch can only turn the mark on; a profile that already has it keeps it without the
    // switch.
    if (o.simulator) device.simulator = true;
    // The flows take it on to the phone each of them picks.
    device.setApp(brioluz::appIdentity());
    // Monkey runs come before flows, and both before a screenshot or window run. The callback
    // refers to the options by reference, which holds because they live until main returns.
    if (o.monkey) {
        return engine::runMonkeyCommand(
            o, device, [&o](engine::Runtime& rt) { return installOnPhone(rt, o); }, keyboardTyping());
    }
    if (!o.flows.empty()) {
        return engine::runFlows(
            o, device, [&o](engine::Runtime& rt) { return installOnPhone(rt, o); }, keyboardTyping());
    }
    // A screenshot is taken headless, with or without the switch.
    return o.headless || !o.screenshot.empty() ? runHeadless(o, device) : runWindow(o, device);
}
