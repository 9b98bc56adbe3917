/*
 * Implements the vector and angle helpers and the double-precision point. The two- and
 * three-component overloads of limiting and winding share one template each, and the angle
 * functions build on ValidateAngle, which brings an angle into one turn before it is compared or
 * shifted.
 */
#include "foundation/math/vectors.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "foundation/misc.h"

namespace topsy {
namespace Vectors {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kShortest = 0.00001f;

template <class Vector>
Vector Limited(Vector v, float limit) {
    // For (3, 4) and a limit of 2, the length 5 gives a factor of 0.4 and the result (1.2, 1.6).
    const float length = glm::length(v);
    if (length <= limit) return v;
    return length <= kShortest ? Vector(0) : v * (limit / length);
}

template <class Point>
bool IsClockwise(std::span<const Point> points) {
    if (points.empty()) return false;
    float sum = 0;
    // Starting from the last point counts the closing edge too. The sum is twice the signed area:
    // (0, 0), (0, 1), (1, 0) gives -1, so clockwise. An outline with no area gives false.
    Point previous = points.back();
    for (const Point& current : points) {
        sum += previous.x * current.y - previous.y * current.x;
        previous = current;
    }
    return sum < 0;
}

}  // namespace

void SetLocalPositionX(SceneObject& object, float x) {
    object.SetLocalPosition(SetX(object.LocalPosition(), x));
}

void SetLocalPositionZet(SceneObject& object, float z) {
    object.SetLocalPosition(SetZ(object.LocalPosition(), z));
}

Vector3 SetX(Vector3 v, float x) {
    return {x, v.y, v.z};
}
Vector3 SetY(Vector3 v, float y) {
    return {v.x, y, v.z};
}
Vector3 SetZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}

Vector3 AbsVector(Vector3 v) {
    return glm::abs(v);
}
Vector2 MulVector(Vector2 a, Vector2 b) {
    return a * b;
}
Vector3 MulVector(Vector3 a, Vector3 b) {
    return a * b;
}
Vector2 DivVector(Vector2 a, Vector2 b) {
    return a / b;
}
Vector3 DivVector(Vector3 a, Vector3 b) {
    return a / b;
}

Vector2 LimitVector(Vector2 v, float limit) {
    return Limited(v, limit);
}
Vector3 LimitVector(Vector3 v, float limit) {
    return Limited(v, limit);
}

float ValidateAngle(float a) {
    // The remainder keeps the sign of the angle, hence the added turn: -30 gives 330. Both ends of
    // the range can come out, since -360 gives 360 and 720 gives 0.
    if (a < 0) return std::fmod(a, 360.0f) + 360;
    if (a > 360) return std::fmod(a, 360.0f);
    return a;
}

float ValidateAngle180(float a) {
    a = ValidateAngle(a);
    // 270 becomes -90, while 180 stays as it is, so -180 comes out as 180.
    return a > 180 ? a - 360 : a;
}

float GetAngleDifference(float current, float target) {
    current = ValidateAngle(current);
    target = ValidateAngle(target);
    const float d = target - current;
    // A difference beyond half a turn is shorter the other way round: from 350 to 10 it is -340,
    // which becomes 20. For exact opposites the sign follows the order, so 0 to 180 gives 180 and
    // 180 to 0 gives -180.
    if (current <= target && d > 180) return d - 360;
    if (current > target && d < -180) return d + 360;
    return d;
}

float Angle(Vector2 v) {
    // The arguments are x first, then y, which measures from up instead of from the right; a
    // vector pointing left gives -90.
    return std::atan2(v.x, v.y) * kDegreesPerRadian;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = degrees * kRadiansPerDegree;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool IsCW(std::span<const Vector2> points) {
    return IsClockwise(points);
}
bool IsCW(std::span<const Vector3> points) {
    return IsClockwise(points);
}

Vector3 RandomNormal(bool insidePoint) {
    return Misc::RandomNormal3(insidePoint);
}

}  // namespace Vectors

float3::float3(Vector3 v) : x(Truncate(v.x, 3)), y(Truncate(v.y, 3)), z(Truncate(v.z, 3)) {}

double float3::Truncate(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    // Despite the name this rounds: at three digits 2.0006 becomes 2.001, and 0.0625 becomes
    // 0.062, because 62.5 goes to the even 62.
    return std::nearbyint(value * scale) / scale;
}

std::string float3::ToString() const {
    return fmt::format("float3({}, {}, {})", x, y, z);
}

}  // namespace topsy
