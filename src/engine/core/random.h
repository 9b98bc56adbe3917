#pragma once

#include <cstdint>

#include "engine/core/run_service.h"

namespace topsy {

/// A small generator (SplitMix64) whose numbers are the same with every standard library.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : state_(seed) {}

    std::uint64_t Next();
    /// From `min` to `max`, both included.
    float Range(float min, float max);
    /// From `min` to below `max`; `min` when that range is empty.
    int Range(int min, int max);

private:
    std::uint64_t state_;
};

/// The run's random numbers, seeded by the host.
class Random : public RunService<Random> {
public:
    explicit Random(std::uint64_t seed) : seed_(seed), stream_(seed) {}

    /// From 0 to 1, both included.
    static float Value() { return Range(0.0f, 1.0f); }
    static float Range(float min, float max) { return Get().stream_.Range(min, max); }
    static int Range(int min, int max) { return Get().stream_.Range(min, max); }
    static void Seed(std::uint64_t seed) { Get().stream_ = RandomStream(seed); }

    /// A stream of its own for `key`, for decoration that must not use up the game's numbers.
    static RandomStream SideStream(std::uint64_t key) { return RandomStream(RandomStream(key).Next() ^ Get().seed_); }

private:
    std::uint64_t seed_;
    RandomStream stream_;
};

}  // namespace topsy
