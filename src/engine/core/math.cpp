#include "engine/core/math.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace topsy {
namespace {

float ToPositiveDegrees(float radians) {
    // Rounding noise just below zero must read as 0, not as almost 360.
    constexpr float kNoise = 1e-3f;
    const float degrees = glm::degrees(radians);
    return degrees < -kNoise ? degrees + 360 : std::fmax(degrees, 0.0f);
}

}  // namespace

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    return Between(min, glm::max(min, glm::min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
    return Between(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Rect Transform(const Matrix& m, const Rect& rect) {
    const Vector2 size = glm::abs(Vector2(m[0]) * rect.width) + glm::abs(Vector2(m[1]) * rect.height);
    return Rect::Around(Transform(m, rect.Center()), size);
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 radians = glm::radians(degrees);
    // Turns in the plane are by far the most common, and need neither of the other two axes.
    if (radians.x == 0 && radians.y == 0) return glm::angleAxis(radians.z, Vector3(0, 0, 1));
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float cosX = std::hypot(m[0][1], m[1][1]);
    const float x = std::atan2(-m[2][1], cosX);
    // A quarter turn about x makes the other two axes one; y then takes the whole remaining turn.
    const bool locked = cosX < 1e-4f;
    const float y = locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
    const float z = locked ? 0 : std::atan2(m[0][1], m[1][1]);
    return {ToPositiveDegrees(x), ToPositiveDegrees(y), ToPositiveDegrees(z)};
}

}  // namespace topsy
