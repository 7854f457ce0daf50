// The home list on the default phone (1080 by 2340): building the scene, and one frame of the list
// while it scrolls, as a drag or a fling draws it, with the fast-scroll thumb showing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"
#include "engine/widgets/ScrollView.h"
#include "scenes/sceneNames.h"

namespace brioluz {
namespace {

struct Phone {
    engine::WallClock wall = engine::WallClock::virtualAt(1'768'464'000);
    std::unique_ptr<engine::SimPhone> phone;
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<App> app;

    Phone() {
        engine::SimPhoneOptions o;
        o.home = (std::filesystem::temp_directory_path() / "bench_home").string();
        o.reset = true;
        o.device = engine::defaultDevice();
        o.wallSeconds = [this] { return static_cast<long long>(wall.seconds()); };
        phone = engine::SimPhone::create(o);
        host = std::make_unique<engine::HeadlessHost>(o.device, wall, phone.get());
        app = installApp(host->runtime());
        host->start();
        host->advance(3500);
    }
    engine::Runtime& rt() { return host->runtime(); }
    engine::Group& home() { return rt().scenes().find(std::string(scene::scene1))->view(); }
};

void BM_HomeBuild(benchmark::State& state) {
    Phone p;
    for (auto _ : state) {
        p.rt().scenes().remove(std::string(scene::scene1));
        p.rt().scenes().gotoScene(std::string(scene::scene1), {0});
        benchmark::DoNotOptimize(p.rt().scenes().current());
    }
}
BENCHMARK(BM_HomeBuild)->Unit(benchmark::kMillisecond);

void BM_HomeScrollFrame(benchmark::State& state) {
    Phone p;
    auto* list = dynamic_cast<engine::ScrollView*>(p.home().findByName("homeList").get());
    const engine::NodePtr thumb = p.home().findByName("thumb");
    if (!list || !thumb) {
        state.SkipWithError("no home list");
        return;
    }
    thumb->setAlpha(1);
    p.rt().render(true);
    double offset = 0;
    for (auto _ : state) {
        offset = offset <= -2000 ? 0 : offset - 37;
        list->scrollToOffset(offset);
        benchmark::DoNotOptimize(p.rt().render());
    }
}
BENCHMARK(BM_HomeScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brioluz
