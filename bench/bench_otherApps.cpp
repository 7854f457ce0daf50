// The other-apps window on the default phone (1080 by 2340), over the home list: building it as the
// menu entry does (its icons are decoded again at each opening, since nothing holds them once it
// closes), and building it with its first frame drawn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"
#include "shared/otherApps.h"

namespace brioluz {
namespace {

struct Phone {
    engine::WallClock wall = engine::WallClock::virtualAt(1'768'464'000);
    std::unique_ptr<engine::SimPhone> phone;
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<App> app;

    Phone() {
        engine::SimPhoneOptions o;
        o.home = (std::filesystem::temp_directory_path() / "bench_otherApps").string();
        o.reset = true;
        o.device = engine::defaultDevice();
        o.wallSeconds = [this] { return static_cast<long long>(wall.seconds()); };
        phone = engine::SimPhone::create(o);
        host = std::make_unique<engine::HeadlessHost>(o.device, wall, phone.get());
        app = installApp(host->runtime());
        host->start();
        host->advance(3500);
    }
    void open() {
        const engine::Stage& s = host->runtime().stage();
        mostrarJuegos(app->context(), s.originX() + s.visibleWidth() / 2, s.originY() + s.visibleHeight() / 2,
                      s.visibleWidth(), s.visibleHeight());
    }
    // Closes the window and lets its fade end, so the next opening starts from the home list alone.
    void close() {
        if (auto clear = app->context().myModules->clearPopup) clear();
        host->advance(60);
    }
};

void BM_OtherAppsOpen(benchmark::State& state) {
    Phone p;
    for (auto _ : state) {
        p.open();
        state.PauseTiming();
        p.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OtherAppsOpen)->Unit(benchmark::kMillisecond);

void BM_OtherAppsOpenAndDraw(benchmark::State& state) {
    Phone p;
    for (auto _ : state) {
        p.open();
        p.host->runtime().render(true);
        state.PauseTiming();
        p.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OtherAppsOpenAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brioluz
