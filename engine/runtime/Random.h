#pragma once
// The app's one random generator. The app seeds it (with the wall clock's seconds); tests seed it to get the
// same sequence every run. The sequence for a seed is the same on every machine.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    // Ignored once the seed is pinned.
    void seed(std::uint64_t seed) {
        if (!pinned_) engine_.seed(seed);
    }
    // Seeds the generator and keeps that seed whatever the app asks later (--seed, tests).
    void pin(std::uint64_t seed) {
        engine_.seed(seed);
        pinned_ = true;
    }
    // In [0, 1).
    double next();
    // Whole number from lo to hi, both included (hi < lo gives lo).
    std::int64_t between(std::int64_t lo, std::int64_t hi);
    // Whole number from 1 to n.
    std::int64_t upTo(std::int64_t n) { return between(1, n); }

  private:
    std::mt19937_64 engine_;
    bool pinned_ = false;
};

}  // namespace engine
