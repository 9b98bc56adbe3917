#include "foundation/math/ranges.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace topsy {

float MinMaxFloat::Lerp(float t) const {
    return min + std::clamp(t, 0.0f, 1.0f) * (max - min);
}

float MinMaxFloat::Random() const {
    return Random::Range(min, max);
}

float MinMaxFloat::Clamp(float v) const {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

int MinMaxInt::Lerp(float t) const {
    const double blended = min + static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * (max - min);
    return static_cast<int>(std::nearbyint(blended));
}

int MinMaxInt::Random() const {
    return Random::Range(min, max + 1);
}

int MinMaxInt::Clamp(int v) const {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

Color MinMaxColor::Lerp(float t) const {
    return topsy::Lerp(min, max, std::clamp(t, 0.0f, 1.0f));
}

Color MinMaxColor::Random() const {
    return Lerp(Random::Value());
}

Vector3 MinMaxVector3::Lerp(float t) const {
    return topsy::Lerp(min, max, std::clamp(t, 0.0f, 1.0f));
}

Vector3 MinMaxVector3::Random() const {
    return Lerp(Random::Value());
}

}  // namespace topsy
