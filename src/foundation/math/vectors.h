#pragma once

#include <span>
#include <string>

#include "engine/core/math.h"

namespace topsy {

class SceneObject;

/// Small vector and angle functions. Angles are degrees.
namespace Vectors {

void SetLocalPositionX(SceneObject& object, float x);
void SetLocalPositionZet(SceneObject& object, float z);

Vector3 SetX(Vector3 v, float x);
Vector3 SetY(Vector3 v, float y);
Vector3 SetZ(Vector3 v, float z);

Vector3 AbsVector(Vector3 v);
Vector2 MulVector(Vector2 a, Vector2 b);
Vector3 MulVector(Vector3 a, Vector3 b);
Vector2 DivVector(Vector2 a, Vector2 b);
Vector3 DivVector(Vector3 a, Vector3 b);

/// `v` shortened to `limit` when it is longer; a vector too short to have a direction becomes zero then.
Vector2 LimitVector(Vector2 v, float limit);
Vector3 LimitVector(Vector3 v, float limit);

/// Into 0 to 360.
float ValidateAngle(float a);
/// Into -180 to 180.
float ValidateAngle180(float a);
/// The shortest turn from `current` to `target`, from -180 to 180.
float GetAngleDifference(float current, float target);
/// 0 for a vector pointing up, 90 for one pointing right.
float Angle(Vector2 v);
/// Turned counter-clockwise by `degrees`.
Vector2 Rotate(Vector2 v, float degrees);

/// Whether the closed outline runs clockwise in x and y. False for no points.
bool IsCW(std::span<const Vector2> points);
bool IsCW(std::span<const Vector3> points);

/// A random direction; with `insidePoint`, a random point of the unit ball instead.
Vector3 RandomNormal(bool insidePoint);

}  // namespace Vectors

/// A point in double precision, for sums that must not drift.
class float3 {  // NOLINT(readability-identifier-naming): the name is part of the library's interface.
public:
    float3() = default;
    float3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// Each component rounded to three decimals, so that nearly equal points compare equal.
    float3(Vector3 v);  // NOLINT(google-explicit-constructor)

    operator Vector3() const {  // NOLINT(google-explicit-constructor)
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    /// Rounds to `digits` decimals, halves to the even neighbour.
    static double Truncate(double value, int digits);
    static bool IsZero(const float3& value) { return value.x == 0 && value.y == 0 && value.z == 0; }
    std::string ToString() const;

    bool operator==(const float3&) const = default;

    double x = 0;
    double y = 0;
    double z = 0;
};

}  // namespace topsy
