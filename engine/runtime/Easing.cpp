/*
 * Maps progress to eased progress with plain functions that keep no state, so one pointer can
 * serve many transitions at once. Most families write only the in curve by hand: the out curve is
 * the same one turned end for end, and inOut joins two half-size copies. named finds a curve by
 * its text name. Callers keep t within 0 to 1, as most curves do not clamp it.
 */
#include "engine/runtime/Easing.h"

#include <cmath>
#include <utility>

namespace engine::easing {

namespace {
// The in-out form of an in curve: the in curve over the first half, mirrored over the second.
template <Easing In>
double inOut(double t) {
    // In must give 1 at 1 for the halves to meet at 0.5. With inQuad, 0.25 gives 0.25 / 2 = 0.125
    // and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}
}  // namespace

double linear(double t) {
    return t;
}

double inQuad(double t) {
    return t * t;
}
double outQuad(double t) {
    // Runs the in curve backwards and flips it: 0.25 gives 1 - 0.75 * 0.75 = 0.4375. The cubic,
    // quart and quint out curves work the same way.
    return 1 - inQuad(1 - t);
}
double inOutQuad(double t) {
    return inOut<inQuad>(t);
}

double inCubic(double t) {
    return t * t * t;
}
double outCubic(double t) {
    return 1 - inCubic(1 - t);
}
double inOutCubic(double t) {
    return inOut<inCubic>(t);
}

double inQuart(double t) {
    return t * t * t * t;
}
double outQuart(double t) {
    return 1 - inQuart(1 - t);
}
double inOutQuart(double t) {
    return inOut<inQuart>(t);
}

double inQuint(double t) {
    return t * t * t * t * t;
}
double outQuint(double t) {
    return 1 - inQuint(1 - t);
}
double inOutQuint(double t) {
    return inOut<inQuint>(t);
}

double inSine(double t) {
    return 1 - std::cos(t * M_PI / 2);
}
double outSine(double t) {
    return std::sin(t * M_PI / 2);
}
double inOutSine(double t) {
    return -(std::cos(M_PI * t) - 1) / 2;
}

// The exponential curves are pinned at their ends: 2^(10t - 10) is not exactly 0 at t = 0.
double inExpo(double t) {
    return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
}
double outExpo(double t) {
    // Without the pin, t = 1 would give 1 - 2^-10, about 0.999, and a transition would stop just
    // short.
    return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double inOutExpo(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return inOut<inExpo>(t);
}

double inCirc(double t) {
    // Past 1 the root's argument turns negative and the result is NaN.
    return 1 - std::sqrt(1 - t * t);
}
double outCirc(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double inOutCirc(double t) {
    return inOut<inCirc>(t);
}

// Amplitude 1, period 0.3.
double outElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // At 0 the sine is -1 and cancels the 1; at 1 the formula leaves about 1.0005, hence the pins.
    // The first peak, at t = 0.15, reaches about 1.35.
    return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * M_PI / 3)) + 1;
}

double outBack(double t) {
    constexpr double s = 1.70158;
    double u = t - 1;
    // u runs from -1 to 0, where the terms give exactly 0 and 1 in principle. The value peaks at
    // about 1.1 near t = 0.58.
    return 1 + (s + 1) * u * u * u + s * u * u;
}

double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    // n equals d * d, which makes the pieces join at 1: the first ends at n / (d * d) = 1, and the
    // second starts at 0.25 + 0.75 = 1. Changing one constant alone would make the curve jump.
    auto arc = [](double u, double lift) { return n * u * u + lift; };
    if (t < 1 / d) return arc(t, 0);
    if (t < 2 / d) return arc(t - 1.5 / d, 0.75);
    if (t < 2.5 / d) return arc(t - 2.25 / d, 0.9375);
    return arc(t - 2.625 / d, 0.984375);
}

std::optional<Easing> named(std::string_view name) {
    static const std::pair<std::string_view, Easing> table[] = {
        {"linear", linear},         {"inQuad", inQuad},         {"outQuad", outQuad},
        {"inOutQuad", inOutQuad},   {"inCubic", inCubic},       {"outCubic", outCubic},
        {"inOutCubic", inOutCubic}, {"inQuart", inQuart},       {"outQuart", outQuart},
        {"inOutQuart", inOutQuart}, {"inQuint", inQuint},       {"outQuint", outQuint},
        {"inOutQuint", inOutQuint}, {"inSine", inSine},         {"outSine", outSine},
        {"inOutSine", inOutSine},   {"inExpo", inExpo},         {"outExpo", outExpo},
        {"inOutExpo", inOutExpo},   {"inCirc", inCirc},         {"outCirc", outCirc},
        {"inOutCirc", inOutCirc},   {"outElastic", outElastic}, {"outBack", outBack},
        {"outBounce", outBounce},
    };
    // The match is exact, including case, and a new curve can be found here only after it is added
    // to the table.
    for (const auto& [n, e] : table)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine::easing
