// The home list on the default phone (1080 by 2340): building the scene, and one frame of the list
// while it scrolls, as a drag or a fling draws it, with the fast-scroll thumb showing.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Navigation.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/AppPhone.h"

namespace brioluz {
namespace {

// A phone that has run past the splash onto the home list.
struct Phone {
    testing::AppPhone phone{std::filesystem::temp_directory_path() / "bench_home"};
    Phone() { phone.launchToHome(); }
    engine::Runtime& rt() { return phone.host().runtime(); }
    engine::Group& home() { return rt().scenes().find(std::string(scene::home))->view(); }
};

void BM_HomeBuild(benchmark::State& state) {
    Phone p;
    for (auto _ : state) {
        p.rt().scenes().remove(std::string(scene::home));
        p.rt().scenes().gotoScene(std::string(scene::home), {0});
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
