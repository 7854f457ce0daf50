// The frame loop's own cost: timers, transitions and the cross-fade step, without drawing; and a frame of a
// still screen, which must not redraw.

#include <benchmark/benchmark.h>

#include "engine/display/Display.h"
#include "engine/render/TestCard.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

// 1,000 objects each moving and fading without end, and 1,000 timers waiting far in the future.
void BM_FrameWith1000TransitionsAnd1000Timers(benchmark::State& state) {
    WallClock wall = WallClock::virtualAt(1'768'464'000);
    Runtime rt(defaultDevice(), wall);
    Group& layer = rt.stage().scenes();
    for (int i = 0; i < 1000; ++i) {
        auto r = newRect(&layer, i % 768, i, 10, 10);
        Animation a;
        a.time = 500 + i;
        a.iterations = 0;
        a.easing = easing::inOutQuad;
        a.set("x", 700).set("alpha", 0.2);
        rt.transitions().to(r, a);
        rt.timers().start(1e9 + i, [] {});
    }
    double now = 0;
    for (auto _ : state) {
        now += Runtime::frameMs;
        rt.setRunTime(now);
        rt.step();
    }
    state.counters["transitions"] = static_cast<double>(rt.transitions().count());
    state.counters["timers"] = static_cast<double>(rt.timers().pendingCount());
}
BENCHMARK(BM_FrameWith1000TransitionsAnd1000Timers)->Unit(benchmark::kMicrosecond);

// The test card on screen and nothing moving: a frame is the loop's step and the renderer finding nothing
// changed.
void BM_IdleFrameStaticScene(benchmark::State& state) {
    WallClock wall = WallClock::virtualAt(1'768'464'000);
    Runtime rt(defaultDevice(), wall);
    rt.stage().scenes().insert(buildTestCard(rt.stage().area()));
    rt.render();
    double now = 0;
    std::uint64_t redraws = 0;
    for (auto _ : state) {
        now += Runtime::frameMs;
        rt.setRunTime(now);
        rt.step();
        redraws += rt.render() ? 1 : 0;
    }
    state.counters["redraws"] = static_cast<double>(redraws);
}
BENCHMARK(BM_IdleFrameStaticScene)->Unit(benchmark::kNanosecond);

}  // namespace
