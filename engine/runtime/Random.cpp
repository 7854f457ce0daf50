#include "engine/runtime/Random.h"

#include <cmath>

namespace engine {

double Random::next() {
    // The top 53 bits make every double in [0, 1) of that spacing equally likely, on any standard library.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int64_t Random::between(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<double>(hi - lo) + 1;
    auto pick = lo + static_cast<std::int64_t>(std::floor(next() * span));
    return pick > hi ? hi : pick;
}

}  // namespace engine
