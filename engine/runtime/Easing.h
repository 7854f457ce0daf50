#pragma once
// Easing curves: progress in [0, 1] to eased progress (0 at 0, 1 at 1; elastic and back overshoot between).

#include <optional>
#include <string_view>

namespace engine {

using Easing = double (*)(double t);

namespace easing {

double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double inQuart(double t);
double outQuart(double t);
double inOutQuart(double t);
double inQuint(double t);
double outQuint(double t);
double inOutQuint(double t);
double inSine(double t);
double outSine(double t);
double inOutSine(double t);
double inExpo(double t);
double outExpo(double t);
double inOutExpo(double t);
double inCirc(double t);
double outCirc(double t);
double inOutCirc(double t);
double outElastic(double t);
double outBack(double t);
double outBounce(double t);

// By the names the curves carry here ("linear", "outQuad", "inOutQuart", ...).
std::optional<Easing> named(std::string_view name);

}  // namespace easing
}  // namespace engine
