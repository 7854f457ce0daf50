// The quote viewer on the default phone with the shipped quotes: one step to the next quote (the row read
// by offset, the text prepared, coloured and fitted to its square) with and without drawing the frame that
// follows, and a change of font on the longest quote, which sets it again from the base size and fits it.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Navigation.h"
#include "engine/image/Resources.h"
#include "model/QuoteList.h"
#include "screens/viewer/QuoteViewer.h"
#include "tests/support/AppPhone.h"

namespace brioluz {
namespace {

// A phone that has run past the splash and opened the whole collection.
struct OpenViewer {
    OpenViewer() {
        phone.launchToHome();
        host = &phone.host();
        engine::SceneManager& scenes = phone.scenes();
        scenes.gotoScene(std::string(scene::viewer), {200, {{"type", 3}, {"category", "Brioluz"}}});
        host->advance(7000);  // past the first run's size hint
        viewer = static_cast<QuoteViewer*>(scenes.find(std::string(scene::viewer)));
        next = viewer->view().findByName("next");
    }
    void tapNext() {
        const engine::Rect b = next->contentBounds();
        const engine::Point p{b.x + b.width / 2, b.y + b.height / 2};
        host->press(p);
        host->release(p);
    }

    testing::AppPhone phone{std::filesystem::temp_directory_path() / "bench_viewer_home"};
    engine::HeadlessHost* host = nullptr;
    QuoteViewer* viewer = nullptr;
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
    scenes.gotoScene(std::string(scene::viewer), {0, {{"type", 3}, {"category", "Brioluz"}, {"id", 148}}});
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

namespace brioluz {
namespace {

std::string tenThousandCharacters() {
    std::string text;
    while (text.size() < 10000)
        text += "Cada día es una nueva oportunidad para cambiar tu vida. ";
    text.resize(10000);
    return text;
}

// An own quote of 10,000 characters fitted to the square from the base size, as the viewer fits it: the
// quote's own text object measured at each size the fit tries, then laid out at the size found.
void FitTenThousandCharacters(benchmark::State& state) {
    const std::string text = tenThousandCharacters();
    auto quote = std::make_shared<engine::Text>();
    quote->setText(text);
    quote->setFont("Roboto-Regular.ttf");
    quote->setWrapWidth(600);
    int layouts = 0;
    for (auto _ : state) {
        quote->releaseResources();  // a text not laid out yet, as a quote is when the viewer shows it
        layouts = 0;
        const int size = fitQuoteSize(40, 680, false, [&](int s, double room) {
            ++layouts;
            quote->setFontSize(s);
            return BlockSizes{quote->heightWithin(room + 0.01), 0};
        });
        quote->setFontSize(size);
        benchmark::DoNotOptimize(quote->height());
    }
    state.counters["layouts"] = layouts;
}
BENCHMARK(FitTenThousandCharacters)->Unit(benchmark::kMillisecond);

// The same quote fitted with its shadow, as the viewer shows it, and both texts' drawn bounds worked out as a
// frame does: the shadow with a layout of its own (0) or drawn from the quote's (1).
void FitTenThousandCharactersWithShadow(benchmark::State& state) {
    const std::string text = tenThousandCharacters();
    auto make = [&] {
        auto t = std::make_shared<engine::Text>();
        t->setText(text);
        t->setFont("Roboto-Regular.ttf");
        t->setWrapWidth(600);
        return t;
    };
    auto quote = make(), shadow = make();
    if (state.range(0)) shadow->shareLayoutOf(quote);
    for (auto _ : state) {
        quote->releaseResources();
        shadow->releaseResources();
        const int size = fitQuoteSize(40, 680, false, [&](int s, double room) {
            quote->setFontSize(s);
            return BlockSizes{quote->heightWithin(room + 0.01), 0};
        });
        quote->setFontSize(size);
        shadow->setFontSize(size);
        benchmark::DoNotOptimize(quote->drawnBounds());
        benchmark::DoNotOptimize(shadow->drawnBounds());
    }
}
BENCHMARK(FitTenThousandCharactersWithShadow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brioluz

namespace brioluz {
namespace {

// One step to the next quote of the whole collection, by the list alone, at the start and at the end of the
// 6,524 stored quotes: a step costs the same at every position.
void StepThroughTheCollection(benchmark::State& state) {
    engine::Database db;
    if (!db.open(engine::resourceDirectory() + "/assets/database/phrases.db")) {
        state.SkipWithError("no quote database");
        return;
    }
    testing::AppPhone phone{std::filesystem::temp_directory_path() / "bench_viewer_steps"};
    const OwnQuotes own(*phone.phone().services().files);
    QuoteList list;
    engine::Random random{1};
    const int start = static_cast<int>(state.range(0));
    list.enter(ListSource::AllQuotes, "Brioluz");
    for (auto _ : state) {
        state.PauseTiming();
        list.setPosition(start);
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.fetch(FetchAction::Next, db, own, random));
    }
}
BENCHMARK(StepThroughTheCollection)->Arg(0)->Arg(6500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brioluz
