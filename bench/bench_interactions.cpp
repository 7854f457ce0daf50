// Frames of real interactions with the whole app, headless, on the default phone and on the iPhone: each
// frame is one frame step of the host (timers, transitions, the cross-fade, what the touch or key did) and
// the drawing that follows, timed together on the wall clock. Prints one table: per interaction and device
// the frames counted, the median, the 95th percentile and the slowest frame, and how many frames went over
// the 8.3 ms a 120 Hz screen allows, and the median of the pixels painted by the frames that drew
// (millions).
//
// Run pinned to one core for steady figures: taskset -c 3 build/bench/bench_interactions [repeats]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Navigation.h"
#include "tests/support/AppPhone.h"

namespace brioluz {
namespace {

constexpr double kBudgetMs = 1000.0 / 120;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A phone with the app, and the frames of the interaction being measured.
class Session {
  public:
    explicit Session(const engine::DeviceProfile& device)
        : phone_(std::filesystem::temp_directory_path() / "bench_interactions_home", device) {
        phone_.launchToHome();
        rt().render(true);
    }

    engine::Runtime& rt() { return phone_.host().runtime(); }
    engine::HeadlessHost& host() { return phone_.host(); }
    engine::SceneManager& scenes() { return phone_.scenes(); }

    // One measured frame: `input` (a touch, a key, a scene change) as it would arrive before the frame,
    // the frame step, and the drawing.
    void frame(const std::function<void()>& input = {}) {
        const Clock::time_point start = Clock::now();
        if (input) input();
        host().advance(engine::Runtime::frameMs);
        rt().render();
        frames_.push_back(msSince(start));
        painted_.push_back(static_cast<double>(rt().renderer().pixelsPainted()));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // The frames of a scene change that has begun, `n` in all: while its cross-fade runs, then still ones.
    // Returns how many ran during the fade.
    int fadeFrames(int n) {
        int fading = 0;
        for (; fading < n && scenes().changing(); ++fading)
            frame();
        frames(n - fading);
        return fading;
    }
    // Frames that pass unmeasured (waiting for a hint to go, a fade to end).
    void idle(double ms) {
        host().advance(ms);
        rt().render();
    }

    engine::Point centreOf(const std::string& name) {
        engine::NodePtr node = rt().stage().findByName(name);
        if (!node) {
            std::fprintf(stderr, "bench: no object named %s on screen\n", name.c_str());
            return {};
        }
        const engine::Rect b = node->contentBounds();
        return {b.centerX(), b.centerY()};
    }
    // A tap on the named object, then the frames of what it does.
    void tap(const std::string& name, int framesAfter) {
        const engine::Point p = centreOf(name);
        frame([&] { host().press(p); });
        frame([&] { host().release(p); });
        frames(framesAfter);
    }
    // A finger dragged by `dy` units over `steps` frames from `from`, then let go (a fling when fast).
    void drag(engine::Point from, double dy, int steps) {
        frame([&] { host().press(from); });
        for (int i = 1; i <= steps; ++i)
            frame([&] { host().move({from.x, from.y + dy * i / steps}); });
        frame([&] { host().release({from.x, from.y + dy}); });
    }

    std::vector<double> take() { return std::exchange(frames_, {}); }
    std::vector<double> takePainted() { return std::exchange(painted_, {}); }

  private:
    testing::AppPhone phone_;
    std::vector<double> frames_, painted_;
};

struct Row {
    std::string interaction, device;
    std::vector<double> frames, painted;
};

int enterViewer(Session& s, int quoteId) {
    s.frame([&] {
        s.scenes().gotoScene(std::string(scene::viewer),
                             {200, {{"type", 3}, {"category", "Brioluz"}, {"id", quoteId}}});
    });
    return s.fadeFrames(13);
}

// Search from the list, and its 200 ms cross-fade. Out of line, as the next one, so that a profiler can
// collect it alone.
[[gnu::noinline]] int enterSearch(Session& s) {
    s.frame([&] { s.scenes().gotoScene(std::string(scene::search), {200}); });
    return s.fadeFrames(13);
}

// The typed text sent, and the frames until its first page of results shows.
[[gnu::noinline]] void submitSearch(Session& s) {
    s.frame([&] { s.host().pressKey("enter"); });
    s.frames(10);
}

// Each interaction from where the previous one left the phone.
void measureDevice(const engine::DeviceProfile& device, std::vector<Row>& rows) {
    Session s(device);
    // BENCH_SHOTS=folder saves the screen at the end of each interaction, to see what was measured.
    const char* shots = std::getenv("BENCH_SHOTS");
    auto record = [&](const std::string& what) {
        rows.push_back({what, device.name, s.take(), s.takePainted()});
        if (shots) s.host().saveScreenshot(std::string(shots) + "/" + device.name + " " + what + ".png");
    };
    // A scene entry, and under it apart (their budgets differ): its first frame (building the scene), the
    // other frames of its cross-fade (`fading` after the first) and the still frames after it.
    auto recordEntry = [&](const std::string& what, int fading) {
        record(what);
        const Row& whole = rows.back();
        const auto end = static_cast<std::ptrdiff_t>(whole.frames.size());
        auto part = [&](const char* name, std::ptrdiff_t from, std::ptrdiff_t to) {
            from = std::min(from, end), to = std::min(to, end);
            return Row{name,
                       device.name,
                       {whole.frames.begin() + from, whole.frames.begin() + to},
                       {whole.painted.begin() + from, whole.painted.begin() + to}};
        };
        Row first = part("  first frame", 0, 1), fade = part("  cross-fade", 1, 1 + fading),
            still = part("  still after it", 1 + fading, end);
        for (Row* r : {&first, &fade, &still})
            rows.push_back(std::move(*r));
    };
    const engine::Point listCentre = s.centreOf("homeList");

    s.drag(listCentre, -600, 20);
    s.frames(60);
    s.drag({listCentre.x, listCentre.y - 200}, 900, 6);
    s.frames(90);
    record("home drag and fling");

    const int viewerFade = enterViewer(s, 1);
    recordEntry("viewer entry and cross-fade", viewerFade);
    s.idle(7000);  // the first run's size hint goes
    for (int i = 0; i < 10; ++i)
        s.tap("next", 4);
    record("viewer next quote");

    s.tap("picture", 20);
    record("picker open");
    // The picker opens on the current picture, near the end of the list: back towards the start, then on.
    s.drag({384, 350}, 600, 20);
    s.frames(60);
    s.drag({384, 800}, -500, 10);
    s.frames(60);
    record("picker scroll");
    s.idle(500);
    s.host().pressKey("back");
    s.idle(500);

    const int searchFade = enterSearch(s);
    recordEntry("search entry", searchFade);
    s.tap("searchField", 10);
    for (const char* c : {"f", "r", "a", "c", "a", "s", "o"}) {
        s.frame([&] { s.host().typeText(c); });
        s.frames(3);
    }
    record("search keystroke");
    submitSearch(s);
    record("search submit");

    enterViewer(s, 148);  // the longest quote
    s.take(), s.takePainted();
    for (int i = 0; i < 6; ++i)
        s.tap("font", 3);
    record("font change (longest quote)");

    s.tap("edit", 30);
    s.take(), s.takePainted();
    s.tap("editorQuote", 10);
    s.take(), s.takePainted();
    for (const char* c : {" ", "y", " ", "m", "a", "s"}) {
        s.frame([&] { s.host().typeText(c); });
        s.frames(3);
    }
    record("editor keystroke");
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

std::vector<double> drew(std::vector<double> painted) {
    std::erase(painted, 0.0);
    return painted;
}

}  // namespace
}  // namespace brioluz

int main(int argc, char** argv) {
    using namespace brioluz;
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // Every repeat adds its frames to the same rows, so the figures are over all of them.
    std::vector<Row> rows;
    for (int r = 0; r < repeats; ++r) {
        std::vector<Row> run;
        for (const char* name : {"android", "iphone"})
            measureDevice(*engine::findDevice(name), run);
        if (rows.empty()) {
            rows = std::move(run);
            continue;
        }
        for (std::size_t i = 0; i < rows.size() && i < run.size(); ++i) {
            rows[i].frames.insert(rows[i].frames.end(), run[i].frames.begin(), run[i].frames.end());
            rows[i].painted.insert(rows[i].painted.end(), run[i].painted.begin(), run[i].painted.end());
        }
    }
    std::printf("%-30s %-8s %7s %8s %8s %8s %6s %8s\n", "interaction", "device", "frames", "p50 ms", "p95 ms",
                "max ms", "over", "Mpx p50");
    for (const Row& row : rows) {
        const auto over =
            std::count_if(row.frames.begin(), row.frames.end(), [](double ms) { return ms > kBudgetMs; });
        std::printf("%-30s %-8s %7zu %8.2f %8.2f %8.2f %6td %8.3f\n", row.interaction.c_str(),
                    row.device.c_str(), row.frames.size(), percentile(row.frames, 0.5),
                    percentile(row.frames, 0.95),
                    row.frames.empty() ? 0.0 : *std::max_element(row.frames.begin(), row.frames.end()), over,
                    percentile(drew(row.painted), 0.5) / 1e6);
    }
    std::printf("budget %.1f ms a frame (120 Hz); %d repeat(s)\n", kBudgetMs, repeats);
    return 0;
}
