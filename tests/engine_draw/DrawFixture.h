/*
 * Turns a display tree into single colours that a test can check: the test fills the root, at()
 * draws it and unpacks one pixel, and near() compares that with the colour wanted. Fonts are set
 * once for a suite, before its first SetUp.
 */
#pragma once
// Renders small trees on a screen of 768 by 1024 pixels (one pixel a content unit) with the system's Roboto.

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontRegistry.h"

namespace engine::testing {

inline const char* kRobotoDir = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF";

struct Rgba {
    int r, g, b, a;
};

// Straight colour of a premultiplied pixel, 0 to 255.
inline Rgba unpack(unsigned p) {
    int a = static_cast<int>(p >> 24);
    auto c = [&](int shift) {
        int v = static_cast<int>((p >> shift) & 255);
        // Half of alpha is added so the division rounds: 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. Alpha 0 holds no colour and would divide by zero.
        return a == 0 ? 0 : (v * 255 + a / 2) / a;
    };
    return {c(16), c(8), c(0), a};
}

inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << got.r << "," << got.g << "," << got.b << "," << got.a << " want " << want.r << ","
           << want.g << "," << want.b << "," << want.a;
}

class DrawTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto registry = std::make_unique<FontRegistry>();
        registry->addDirectory(kRobotoDir);
        setFonts(std::move(registry));
    }

    void SetUp() override {
        root = newGroup();
        renderer = std::make_unique<Renderer>(ContentArea::forScreen(768, 1024));
    }

    // Draws before reading, so changes made since the last call show.
    Rgba at(int x, int y) {
        renderer->render(*root);
        return unpack(renderer->frame().pixel(x, y));
    }

    GroupPtr root;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::testing
