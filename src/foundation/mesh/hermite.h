#pragma once

#include <span>

#include "engine/core/math.h"

namespace topsy {

/// Interpolation through four points with tension and bias, between the second (mu 0) and the third (mu 1).
namespace Hermite {

float Hermite0123(float y0, float y1, float y2, float y3, float mu, float tension, float bias);
/// The four points from `offset`; z is 0. Throws std::out_of_range when there are not four.
Vector3 Hermite2D(std::span<const Vector2> points, int offset, float mu, float tension, float bias);
Vector3 Hermite3D(std::span<const Vector3> points, int offset, float mu, float tension, float bias);
/// The same round a closed loop: the three points after `offset` are counted round the end.
Vector3 Hermite3DLoop(std::span<const Vector3> points, int offset, float mu, float tension, float bias);

}  // namespace Hermite

}  // namespace topsy
