#include "engine/widgets/Momentum.h"

#include <cmath>

namespace engine::momentum {

namespace {

// Integration step: small enough that the spring stays stable at any frame rate.
constexpr double kStepMs = 1;

Motion step(Motion m, const ScrollRange& range, double dt) {
    if (range.contains(m.offset)) {
        m.velocity *= std::exp(-dt / kSlideTimeConstant);
        m.offset += m.velocity * dt;
        if (!range.contains(m.offset) && !range.bounce) {
            m.offset = range.clamp(m.offset);
            m.velocity = 0;
        }
        return m;
    }
    if (!range.bounce) {
        m.offset = range.clamp(m.offset);
        m.velocity = 0;
        return m;
    }
    // Past an end: x'' = -w^2 x - 2 w x', x measured from the end.
    double end = range.clamp(m.offset);
    double x = m.offset - end;
    double w = kSpringRate;
    double a = -w * w * x - 2 * w * m.velocity;
    m.velocity += a * dt;
    m.offset += m.velocity * dt;
    // The spring never carries the content across its end into the range: it settles on it.
    double nx = m.offset - end;
    if ((x > 0 && nx < 0) || (x < 0 && nx > 0)) {
        m.offset = end;
        m.velocity = 0;
    }
    return m;
}

}  // namespace

Motion advance(Motion m, const ScrollRange& range, double dtMs) {
    while (dtMs > 0) {
        double dt = dtMs < kStepMs ? dtMs : kStepMs;
        m = step(m, range, dt);
        dtMs -= dt;
    }
    return m;
}

bool atRest(const Motion& m, const ScrollRange& range) {
    if (range.contains(m.offset)) return std::fabs(m.velocity) < kRestSpeed;
    return std::fabs(m.offset - range.clamp(m.offset)) < 0.5 && std::fabs(m.velocity) < kRestSpeed;
}

double restingOffset(double offset, double velocity) {
    return offset + velocity * kSlideTimeConstant;
}

double rubberBand(double past, double viewportHeight) {
    if (past == 0 || viewportHeight <= 0) return 0;
    // The classic phone curve: (1 - 1 / (d * c / h + 1)) * h, with c = 0.55.
    double h = viewportHeight / 2;
    double d = std::fabs(past);
    double moved = (1 - 1 / (d * 0.55 / h + 1)) * h;
    return past < 0 ? -moved : moved;
}

}  // namespace engine::momentum
