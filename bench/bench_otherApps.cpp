// The other-apps window on the default phone (1080 by 2340), over the home list: building it as the
// menu entry does (its icons are decoded again at each opening, since nothing holds them once it
// closes), and building it with its first frame drawn.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "screens/other-apps/OtherAppsWindow.h"
#include "tests/support/AppPhone.h"

namespace brioluz {
namespace {

// A phone that has run past the splash onto the home list.
struct Phone {
    testing::AppPhone phone{std::filesystem::temp_directory_path() / "bench_otherApps"};
    engine::HeadlessHost* host = nullptr;
    App* app = nullptr;
    Phone() {
        phone.launchToHome();
        host = &phone.host();
        app = &phone.app();
    }
    void open() {
        const engine::Stage& s = host->runtime().stage();
        showOtherApps(app->context(), s.originX() + s.visibleWidth() / 2, s.originY() + s.visibleHeight() / 2,
                      s.visibleWidth(), s.visibleHeight());
    }
    // Closes the window and lets its fade end, so the next opening starts from the home list alone.
    void close() {
        app->context().overlays.backKey();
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
