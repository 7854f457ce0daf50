// One full frame of a busy screen at 1080 by 2340: a full-screen radial gradient, a 1080-pixel photo, ten
// icons on rounded squares and three texts with their shadows. Cold: a freshly built screen, so every
// gradient, scaled picture and text layout is made during the frame. Warm: the same screen drawn again.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontRegistry.h"

namespace engine {
namespace {

// A photo-like 1080 by 1080 JPEG (smooth colour fields and fine detail), written once and decoded as the
// app decodes its background pictures.
ImagePtr photo() {
    static ImagePtr image = [] {
        Image made(1080, 1080);
        cairo_t* cr = cairo_create(made.surface());
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 1080, 1080);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.1, 0.3, 0.6);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.9, 0.6, 0.3);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        cairo_pattern_destroy(sky);
        for (int i = 0; i < 400; ++i) {
            cairo_set_source_rgba(cr, std::fmod(i * 0.37, 1), std::fmod(i * 0.61, 1), std::fmod(i * 0.13, 1),
                                  0.5);
            cairo_arc(cr, std::fmod(i * 97.0, 1080), std::fmod(i * 61.0, 1080), 5 + i % 40, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        std::string path = (std::filesystem::temp_directory_path() / "bench_frame_photo.jpg").string();
        saveJpeg(made, path, 90);
        return ImagePtr(loadImage(path));
    }();
    return image;
}

ImagePtr icon() {
    static ImagePtr image = [] {
        auto made = std::make_shared<Image>(96, 96);
        cairo_t* cr = cairo_create(made->surface());
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_set_line_width(cr, 10);
        cairo_arc(cr, 48, 48, 34, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_move_to(cr, 30, 48);
        cairo_line_to(cr, 66, 48);
        cairo_stroke(cr);
        cairo_destroy(cr);
        return ImagePtr(made);
    }();
    return image;
}

StagePtr busyScreen() {
    auto stage = Stage::create(*findDevice("android"));
    Group* g = &stage->scenes();
    double ox = stage->originX(), w = stage->visibleWidth(), h = stage->visibleHeight(), cx = ox + w / 2;
    newRect(g, cx, h / 2, w, h)
        ->setFill(RadialGradient{{0.8, 0, 0.2}, {0.149, 0.0078, 0.0313}, {0, 1}, 0.25, 0.75, 1});
    newPicture(g, photo(), cx, 130 + w / 2, w, w);
    for (int i = 0; i < 10; ++i) {
        double x = ox + 24 + 30 + (i % 5) * (w - 48) / 5, y = 130 + w + 60 + (i / 5) * 90;
        newRoundedRect(g, x, y, 60, 60, 10)
            ->setFill(LinearGradient{{0, 0.5686, 0.9176}, {0.0078, 0.1686, 0.5411}});
        newPicture(g, icon(), x, y, 38, 38);
    }
    const char* texts[] = {"La vida es lo que pasa mientras haces otros planes ⭐", "Brioluz", "1 / 160"};
    double sizes[] = {48, 32, 22};
    double y = 140;
    for (int i = 0; i < 3; ++i) {
        TextOptions o{texts[i],          cx, y + 300 * i, 0.85 * w, "Roboto-Regular.ttf", sizes[i],
                      TextAlign::Center, {1}};
        TextOptions s = o;
        s.y += 2.5;
        s.color = Color{0, 0, 0, 0.65};
        newText(g, s)->setAsMask(true);
        newText(g, o);
    }
    return stage;
}

void fonts() {
    static bool loaded = [] {
        auto registry = std::make_unique<FontRegistry>();
        registry->addDirectory("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF");
        setFonts(std::move(registry));
        return true;
    }();
    (void)loaded;
}

void BM_FrameCold(benchmark::State& state) {
    fonts();
    photo();
    icon();
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = busyScreen();
        Renderer renderer(stage->area());
        state.ResumeTiming();
        renderer.render(*stage, true);
        benchmark::DoNotOptimize(renderer.frame().surface());
    }
}
BENCHMARK(BM_FrameCold)->Unit(benchmark::kMillisecond);

void BM_FrameWarm(benchmark::State& state) {
    fonts();
    auto stage = busyScreen();
    Renderer renderer(stage->area());
    renderer.render(*stage, true);
    for (auto _ : state) {
        renderer.render(*stage, true);
        benchmark::DoNotOptimize(renderer.frame().surface());
    }
}
BENCHMARK(BM_FrameWarm)->Unit(benchmark::kMillisecond);

// Nothing changed: the frame is not drawn at all.
void BM_FrameUnchanged(benchmark::State& state) {
    fonts();
    auto stage = busyScreen();
    Renderer renderer(stage->area());
    renderer.render(*stage, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(*stage));
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMicrosecond);

// The screen written as PNG (the full-stage screenshot).
void BM_SavePng(benchmark::State& state) {
    fonts();
    auto stage = busyScreen();
    Renderer renderer(stage->area());
    renderer.render(*stage, true);
    std::string path = (std::filesystem::temp_directory_path() / "bench_frame_screen.png").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.saveScreen(path));
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);

// What the caches save on every frame: the full-screen gradient and the photo scaled to the screen.
void BM_RadialGradientUncached(benchmark::State& state) {
    RadialGradient g{{0.8, 0, 0.2}, {0.149, 0.0078, 0.0313}, {0, 1}, 0.25, 0.75, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(rasterizeFill(g, 1080, 2340, 472.6, 1024));
}
BENCHMARK(BM_RadialGradientUncached)->Unit(benchmark::kMillisecond);

void BM_PhotoScaleUncached(benchmark::State& state) {
    ImagePtr source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(rasterizeScaled(*source, {0, 0, 1080, 1080}, 1079, 1079));
}
BENCHMARK(BM_PhotoScaleUncached)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
