// The quote viewer on the default phone with the shipped quotes: one step to the next quote (the row read
// by offset, the text prepared, coloured and fitted to its square) with and without drawing the frame that
// follows, and a change of font on the longest quote, which sets it again from the base size and fits it.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/App.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"
#include "scenes/sceneNames.h"
#include "scenes/showquote.h"

namespace brioluz {
namespace {

// A phone that has run past the splash and opened the whole collection.
struct OpenViewer {
    OpenViewer() {
        home = std::filesystem::temp_directory_path() / "bench_viewer_home";
        std::filesystem::remove_all(home);
        engine::SimPhoneOptions o;
        o.home = home.string();
        o.reset = true;
        o.device = engine::defaultDevice();
        o.wallSeconds = [this] { return static_cast<long long>(wall.seconds()); };
        phone = engine::SimPhone::create(o);
        host = std::make_unique<engine::HeadlessHost>(o.device, wall, phone.get());
        app = installApp(host->runtime());
        host->start();
        host->advance(3500);
        engine::SceneManager& scenes = host->runtime().scenes();
        scenes.gotoScene(std::string(scene::showquote), {200, {{"type", 3}, {"category", "Brioluz"}}});
        host->advance(7000);  // past the first run's size hint
        viewer = static_cast<ShowQuote*>(scenes.find(std::string(scene::showquote)));
        next = viewer->view().findByName("next");
    }
    ~OpenViewer() {
        app.reset();
        host.reset();
        std::filesystem::remove_all(home);
    }
    void tapNext() {
        const engine::Rect b = next->contentBounds();
        const engine::Point p{b.x + b.width / 2, b.y + b.height / 2};
        host->press(p);
        host->release(p);
    }

    std::filesystem::path home;
    engine::WallClock wall = engine::WallClock::virtualAt(1768464000);
    std::unique_ptr<engine::SimPhone> phone;
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<App> app;
    ShowQuote* viewer = nullptr;
    engine::NodePtr next;
};

void NextQuote(benchmark::State& state) {
    OpenViewer v;
    for (auto _ : state) {
        v.tapNext();
        benchmark::DoNotOptimize(v.viewer->quoteText().height());
    }
}
BENCHMARK(NextQuote)->Unit(benchmark::kMicrosecond);

void NextQuoteAndFrame(benchmark::State& state) {
    OpenViewer v;
    for (auto _ : state) {
        v.tapNext();
        v.host->runtime().render();
    }
}
BENCHMARK(NextQuoteAndFrame)->Unit(benchmark::kMillisecond);

// Quote 148, the longest: the font button sets it again in the next face from the base size and fits it.
void NextFontOnTheLongestQuote(benchmark::State& state) {
    OpenViewer v;
    engine::SceneManager& scenes = v.host->runtime().scenes();
    scenes.gotoScene(std::string(scene::search), {0});
    v.host->advance(300);
    scenes.gotoScene(std::string(scene::showquote), {0, {{"type", 3}, {"category", "Brioluz"}, {"id", 148}}});
    v.host->advance(300);
    const engine::NodePtr font = v.viewer->view().findByName("font");
    const engine::Rect b = font->contentBounds();
    const engine::Point p{b.x + b.width / 2, b.y + b.height / 2};
    for (auto _ : state) {
        v.host->press(p);
        v.host->release(p);
        v.host->advance(engine::Runtime::frameMs * 2);
        benchmark::DoNotOptimize(v.viewer->quoteSize());
    }
}
BENCHMARK(NextFontOnTheLongestQuote)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brioluz
