/*
 * Steps a 64-bit counter, scrambles it into a random number, and maps such numbers to float and
 * int ranges.
 */
#include "engine/core/random.h"

#include <cmath>

namespace topsy {

std::uint64_t RandomStream::Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

float RandomStream::Range(float min, float max) {
    // A float holds 24 bits exactly, and dividing by the largest such value lets both ends be
    // reached.
    constexpr std::uint64_t kSteps = (1 << 24) - 1;
    return std::lerp(min, max, static_cast<float>(Next() & kSteps) / kSteps);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as the difference of two ints can overflow an int.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

}  // namespace topsy
