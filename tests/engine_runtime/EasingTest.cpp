/*
 * Compares the easing curves with formulas worked out separately, at both ends, in the middle and
 * at some quarter points. Each table row pairs a curve with its name, so the lookup by name is
 * checked along with the values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Easing.h"

using namespace engine;

// Each curve at 0, 0.5 and 1 against the textbook formula written out here.
TEST(Easing, CurvesMatchTheirFormulas) {
    struct Case {
        std::string name;
        Easing curve;
        double at0, atHalf, at1;
    };
    // The angle step of the elastic curve, a third of a turn. At 0.5 the sine is taken at 4.25
    // steps, or 510 degrees, and is 0.5, so the curve reaches 1 + 0.03125 * 0.5 = 1.015625, past
    // its end value.
    const double c4 = 2 * M_PI / 3;
    const std::vector<Case> cases = {
        {"linear", easing::linear, 0, 0.5, 1},
        {"inQuad", easing::inQuad, 0, 0.25, 1},
        {"outQuad", easing::outQuad, 0, 0.75, 1},
        {"inOutQuad", easing::inOutQuad, 0, 0.5, 1},
        {"inCubic", easing::inCubic, 0, 0.125, 1},
        {"outCubic", easing::outCubic, 0, 0.875, 1},
        {"inOutCubic", easing::inOutCubic, 0, 0.5, 1},
        {"inQuart", easing::inQuart, 0, 0.0625, 1},
        {"outQuart", easing::outQuart, 0, 0.9375, 1},
        {"inOutQuart", easing::inOutQuart, 0, 0.5, 1},
        {"inExpo", easing::inExpo, 0, std::pow(2, -5), 1},
        {"outExpo", easing::outExpo, 0, 1 - std::pow(2, -5), 1},
        {"inOutExpo", easing::inOutExpo, 0, 0.5, 1},
        {"inCirc", easing::inCirc, 0, 1 - std::sqrt(0.75), 1},
        {"outCirc", easing::outCirc, 0, std::sqrt(0.75), 1},
        {"inOutCirc", easing::inOutCirc, 0, 0.5, 1},
        {"outElastic", easing::outElastic, 0, std::pow(2, -5) * std::sin((5 - 0.75) * c4) + 1, 1},
    };
    for (const auto& c : cases) {
        // The ends are held to exact values. For inExpo the bare formula would give 2^-10 at 0,
        // not 0, so the curve has to treat that end separately.
        EXPECT_DOUBLE_EQ(c.curve(0), c.at0) << c.name;
        EXPECT_NEAR(c.curve(0.5), c.atHalf, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(c.curve(1), c.at1) << c.name;
        EXPECT_EQ(easing::named(c.name), c.curve) << c.name;
    }
}

// The in-out curves are the in curve squeezed into the first half: check a point off the middle too.
TEST(Easing, InOutCurvesFollowTheInCurveInTheFirstHalf) {
    // At 0.5 the in-out curves all give 0.5, so only other points tell them apart. Here 8 * 0.25^4
    // = 0.03125, which is half of inQuart(0.5) = 0.0625.
    EXPECT_NEAR(easing::inOutQuart(0.25), 8 * std::pow(0.25, 4), 1e-12);
    EXPECT_NEAR(easing::inOutQuart(0.75), 1 - std::pow(-2 * 0.75 + 2, 4) / 2, 1e-12);
    EXPECT_NEAR(easing::inOutCubic(0.25), 4 * std::pow(0.25, 3), 1e-12);
    EXPECT_NEAR(easing::inOutExpo(0.25), std::pow(2, 20 * 0.25 - 10) / 2, 1e-12);
    EXPECT_NEAR(easing::inOutCirc(0.75), (std::sqrt(1 - std::pow(-2 * 0.75 + 2, 2)) + 1) / 2, 1e-12);
    // An unknown name gives an empty result, which callers must check before using the curve.
    EXPECT_FALSE(easing::named("sideways"));
}
