/*
 * Evaluates a smooth curve between the middle two of four neighbouring points. The public
 * functions check or wrap the offset, pick the four points and hand them to Blend, which runs
 * Hermite0123 once for each coordinate.
 */
#include "foundation/mesh/hermite.h"

#include <stdexcept>

namespace topsy::Hermite {
namespace {

// A negative offset is turned away before the cast, which would make it a huge size. With 5 points
// the offsets 0 and 1 pass and 2 throws.
void RequireFour(std::size_t size, int offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) + 4 > size) {
        throw std::out_of_range("a Hermite curve needs four points from its offset");
    }
}

Vector3 Blend(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float mu, float tension, float bias) {
    return {Hermite0123(p0.x, p1.x, p2.x, p3.x, mu, tension, bias),
            Hermite0123(p0.y, p1.y, p2.y, p3.y, mu, tension, bias),
            Hermite0123(p0.z, p1.z, p2.z, p3.z, mu, tension, bias)};
}

}  // namespace

float Hermite0123(float y0, float y1, float y2, float y3, float mu, float tension, float bias) {
    const float t = (1 - tension) / 2;
    const float b = t * bias;
    // m0 and m1 are the slopes at y1 and y2, weighted from the differences on either side. For 0,
    // 1, 2, 4 with no tension or bias they are 1 and 1.5, and mu 0.5 gives 1.4375.
    const float m0 = (y1 - y0) * (t + b) + (y2 - y1) * (t - b);
    const float m1 = (y2 - y1) * (t + b) + (y3 - y2) * (t - b);
    const float mu2 = mu * mu;
    const float mu3 = mu2 * mu;
    return (2 * mu3 - 3 * mu2 + 1) * y1 + (mu3 - 2 * mu2 + mu) * m0 + (mu3 - mu2) * m1 + (3 * mu2 - 2 * mu3) * y2;
}

Vector3 Hermite2D(std::span<const Vector2> points, int offset, float mu, float tension, float bias) {
    RequireFour(points.size(), offset);
    const auto at = [&](int i) { return Vector3(points[static_cast<std::size_t>(offset + i)], 0); };
    Vector3 result = Blend(at(0), at(1), at(2), at(3), mu, tension, bias);
    result.z = 0;
    return result;
}

Vector3 Hermite3D(std::span<const Vector3> points, int offset, float mu, float tension, float bias) {
    RequireFour(points.size(), offset);
    const auto at = [&](int i) { return points[static_cast<std::size_t>(offset + i)]; };
    return Blend(at(0), at(1), at(2), at(3), mu, tension, bias);
}

Vector3 Hermite3DLoop(std::span<const Vector3> points, int offset, float mu, float tension, float bias) {
    if (points.empty() || offset < 0 || static_cast<std::size_t>(offset) >= points.size()) {
        throw std::out_of_range("a Hermite loop needs a point at its offset");
    }
    // The remainder lets a loop have fewer than four points: with 3 points, offset 2 reads 2, 0,
    // 1, 2.
    const auto at = [&](int i) { return points[(static_cast<std::size_t>(offset) + i) % points.size()]; };
    return Blend(at(0), at(1), at(2), at(3), mu, tension, bias);
}

}  // namespace topsy::Hermite
