/*
 * Blends, draws and clamps values for the four range types. The colour and vector ranges draw at
 * random through their own Lerp, while the number ranges ask Misc directly.
 */
#include "foundation/math/ranges.h"

#include <algorithm>
#include <cmath>

#include "foundation/misc.h"

namespace topsy {

float MinMaxFloat::Lerp(float t) const {
    return min + std::clamp(t, 0.0f, 1.0f) * (max - min);
}

float MinMaxFloat::Random() const {
    return Misc::Random(min, max);
}

// Tests the lower end first, so a reversed range still has a defined result: with min 5 and max 1,
// 3 gives 5 and 6 gives 1.
float MinMaxFloat::Clamp(float v) const {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

int MinMaxInt::Lerp(float t) const {
    const double blended = min + static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * (max - min);
    // From 0 to 5 at 0.5 the blend is 2.5, which gives 2.
    return static_cast<int>(std::nearbyint(blended));
}

int MinMaxInt::Random() const {
    return Misc::Random(min, max);
}

int MinMaxInt::Clamp(int v) const {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

Color MinMaxColor::Lerp(float t) const {
    return topsy::Lerp(min, max, std::clamp(t, 0.0f, 1.0f));
}

// One draw serves all the channels, so the result lies on the straight blend between the two
// colours.
Color MinMaxColor::Random() const {
    return Lerp(Misc::Random(0.0f, 1.0f));
}

Vector3 MinMaxVector3::Lerp(float t) const {
    return topsy::Lerp(min, max, std::clamp(t, 0.0f, 1.0f));
}

// This gives a point on the segment from min to max, not one anywhere in the box between them.
Vector3 MinMaxVector3::Random() const {
    return Lerp(Misc::Random(0.0f, 1.0f));
}

}  // namespace topsy
