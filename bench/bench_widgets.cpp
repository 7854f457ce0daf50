// What the phone's controls cost per frame at 1080 by 2340. A list of 40 rows (gradient, card, two texts)
// dragged one step and redrawn, as during a scroll. A keystroke in a text box holding a long quote: the
// character goes in, the caret is found again and the box is laid out once more.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/display/Display.h"
#include "engine/native/Keyboard.h"
#include "engine/native/TextBox.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
namespace {

struct Phone {
    WallClock wall = WallClock::virtualAt(1'768'464'000);
    HeadlessHost host{defaultDevice(), wall};
    Phone() { host.start(); }
    Stage& stage() { return host.runtime().stage(); }
};

void ListDragFrame(benchmark::State& state) {
    Phone phone;
    Stage& st = phone.stage();
    auto list = ScrollView::create(
        phone.host.runtime(),
        {.frame = {st.originX(), st.originY() + 160, st.visibleWidth(), st.visibleHeight() - 160},
         .bounce = false});
    st.scenes().insert(list);
    for (int i = 0; i < 40; ++i) {
        double y = 40 + 80 * i;
        auto row = newRect(&list->content(), st.visibleWidth() / 2, y, st.visibleWidth(), 80);
        row->setFill(LinearGradient{Color::from255(77, 182, 172), Color::from255(0, 105, 92)});
        auto card =
            newRoundedRect(&list->content(), st.visibleWidth() / 2, y, st.visibleWidth() - 23, 57, 18);
        card->setFill(LinearGradient{Color(1, 0.2), Color(1, 0.1)});
        newText(&list->content(),
                {.text = "Categoría " + std::to_string(i), .x = 200, .y = y, .fontSize = 26});
        newText(&list->content(), {.text = std::to_string(160 + i), .x = 420, .y = y, .fontSize = 20});
    }
    phone.host.press({300, 900});
    phone.host.runtime().render(true);
    double y = 900, step = -3;
    for (auto _ : state) {
        y += step;
        if (y < 300 || y > 900) step = -step;
        phone.host.move({300, y});
        benchmark::DoNotOptimize(phone.host.runtime().render());
    }
}
BENCHMARK(ListDragFrame)->Unit(benchmark::kMillisecond);

void TextBoxKeystroke(benchmark::State& state) {
    Phone phone;
    auto box = newTextBox(phone.host.runtime(), 384, 300, 420, 150);
    box->setFont("Roboto-Medium.ttf", 25);
    std::string quote;
    for (int i = 0; i < 8; ++i)
        quote += "La vida es un viaje, no un destino; sigue adelante con acción y fe en ti. ";
    box->setText(quote);
    box->setFocus(true);
    Keyboard& keyboard = Keyboard::of(phone.host.runtime());
    for (auto _ : state) {
        keyboard.typeText("ñ");
        keyboard.erase(1);
    }
}
BENCHMARK(TextBoxKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
