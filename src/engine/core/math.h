#pragma once

#include <glm/ext/matrix_float4x3.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace topsy {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    Vector2 ToVector() const { return {width, height}; }
    bool operator==(const PixelSize&) const = default;
};

/// An upright rectangle, given by its lower left corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect Around(Vector2 center, Vector2 size) { return Between(center - size / 2.0f, center + size / 2.0f); }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return At({0.5f, 0.5f}); }
    /// The point that lies the given fractions of the way across and up.
    Vector2 At(Vector2 fraction) const { return Min() + fraction * Size(); }
    /// The inverse of At.
    Vector2 FractionOf(Vector2 point) const { return (point - Min()) / Size(); }

    /// The left and bottom edges belong to the rectangle, the right and top ones do not.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    /// Rectangles that only touch count as overlapping.
    bool Overlaps(const Rect& r) const {
        return x <= r.x + r.width && r.x <= x + width && y <= r.y + r.height && r.y <= y + height;
    }
    Rect Grown(Vector2 margin) const { return Between(Min() - margin, Max() + margin); }
    /// The common part, without area when there is none.
    Rect Intersection(const Rect& other) const;
    Rect Union(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// Red, green, blue and opacity from 0 to 1, not premultiplied. The default is opaque white.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    bool operator==(const Color&) const = default;
};

/// Takes points from an object's own space to the world: three axes and an origin.
using Matrix = glm::mat4x3;

inline Vector3 Transform(const Matrix& m, Vector3 p) {
    return m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
}

/// Where a point of an object's own plane lies when the world is seen from the front.
inline Vector2 Transform(const Matrix& m, Vector2 p) {
    return Vector2(m[0]) * p.x + Vector2(m[1]) * p.y + Vector2(m[3]);
}

/// The upright rectangle round a transformed one.
Rect Transform(const Matrix& m, const Rect& rect);

/// The rotation by `degrees` about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// The inverse of FromEuler, each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);

/// Blends without clamping `t`.
template <class T>
T Lerp(T from, T to, float t) {
    return from + (to - from) * t;
}

inline Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// Positive when `b` points to the left of `a`.
inline float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The vector of length 1 in that direction, or zero for a vector too short to have one.
template <class Vector>
Vector Normalized(Vector v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector(0);
}

}  // namespace topsy
