// What a waiting flow step costs each frame: flattening the display tree and checking what is visible, on a
// list like the home screen's (40 rows of a background, a frame, two texts and an icon, in a clipped group)
// under an opaque bar.

#include <benchmark/benchmark.h>

#include "engine/display/Display.h"
#include "engine/sim/flow/Visibility.h"

namespace {

using namespace engine;

std::shared_ptr<Group> homeLikeTree() {
    auto root = std::make_shared<Group>();
    auto list = std::make_shared<Group>();
    list->setClip(Rect{148, 113, 473, 911});
    root->insert(list);
    for (int i = 0; i < 40; ++i) {
        auto row = std::make_shared<Group>();
        row->setY(113 + i * 80.0);
        auto bg = std::make_shared<RectShape>();
        bg->setAnchor(0, 0);
        bg->setSize(473, 80);
        bg->setX(148);
        bg->setName("row" + std::to_string(i));
        row->insert(bg);
        auto frame = std::make_shared<RoundedRect>();
        frame->setSize(450, 57);
        frame->setPosition(384, 40);
        frame->setFillColor(Color{0.5, 0.2, 0.3});
        row->insert(frame);
        for (const std::string& s : {"Category " + std::to_string(i), std::to_string(100 + i)}) {
            auto t = std::make_shared<Text>();
            t->setText(s);
            t->setFontSize(26);
            t->setPosition(300, 40);
            row->insert(t);
        }
        auto icon = std::make_shared<RectShape>();
        icon->setSize(53, 53);
        icon->setPosition(200, 40);
        row->insert(icon);
        list->insert(row);
    }
    auto bar = std::make_shared<RectShape>();
    bar->setAnchor(0, 0);
    bar->setSize(473, 113);
    bar->setX(148);
    bar->setFillColor(Color{0.1});
    root->insert(bar);
    return root;
}

void BM_FindVisibleTextOnAHomeList(benchmark::State& state) {
    auto root = homeLikeTree();
    const Rect screen{148, 0, 473, 1024};
    Selector s;
    s.text = "Category 7";
    std::size_t found = 0;
    for (auto _ : state) {
        DrawOrder order(*root);
        found = order.matches(s, screen).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["objects"] = static_cast<double>(DrawOrder(*root).nodes().size());
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindVisibleTextOnAHomeList)->Unit(benchmark::kMicrosecond);

// A text that is nowhere: every text is compared and nothing is measured.
void BM_LookForAMissingText(benchmark::State& state) {
    auto root = homeLikeTree();
    const Rect screen{148, 0, 473, 1024};
    Selector s;
    s.text = "Nowhere";
    for (auto _ : state) {
        DrawOrder order(*root);
        benchmark::DoNotOptimize(order.matches(s, screen).size());
    }
}
BENCHMARK(BM_LookForAMissingText)->Unit(benchmark::kMicrosecond);

}  // namespace
