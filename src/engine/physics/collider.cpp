/*
 * Keeps each collider's world shape and its filing in step with its settings and its object. The
 * setters end in Reshape, which marks the shape stale and, if the collider is running, touches the
 * broad phase; WorldShape traces it anew when next asked, through the subclass's Trace.
 * SightBlocker stands apart and tests a line against its own box.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics.h"

namespace topsy {

void Collider::SetZone(bool zone) {
    // Must come before the flag changes, or the broad phase would look for the entry in the wrong
    // index.
    Physics::Get().Colliders().Remove(*this);
    zone_ = zone;
    Reshape();
}

void Collider::SetOffset(Vector2 offset) {
    offset_ = offset;
    Reshape();
}

const Shape& Collider::WorldShape() {
    if (std::exchange(shapeStale_, false)) {
        Matrix toWorld = Object().ToWorld();
        // The offset is in local units: on an unrotated object at x = 5 with scale 2, an offset of
        // 1 moves the origin to 7.
        toWorld[3] = Transform(toWorld, Vector3(offset_, 0));
        shape_.outline.clear();
        shape_.radius = 0;
        Trace(toWorld, shape_);
        shape_.UpdateBounds();
    }
    return shape_;
}

void Collider::OnEnabled() {
    Physics::Get().Colliders().Touch(*this);
}

void Collider::OnDisabled() {
    Physics::Get().Colliders().Remove(*this);
}

void Collider::OnTeardown() {
    // Also when it was switched off before, so that no contact outlives it unnoticed.
    Physics::Get().Colliders().Remove(*this);
}

void Collider::OnMoved() {
    shapeStale_ = true;
    if (IsRunning()) Physics::Get().Colliders().Touch(*this);
}

void BoxCollider::SetSize(Vector2 size) {
    size_ = size;
    Reshape();
}

void BoxCollider::Trace(const Matrix& toWorld, Shape& shape) const {
    const Vector2 half = size_ / 2.0f;
    shape.outline = {Transform(toWorld, -half), Transform(toWorld, Vector2(half.x, -half.y)), Transform(toWorld, half),
                     Transform(toWorld, Vector2(-half.x, half.y))};
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Reshape();
}

void CircleCollider::Trace(const Matrix& toWorld, Shape& shape) const {
    const Vector2 xAxis(toWorld[0]);
    const Vector2 yAxis(toWorld[1]);
    const float scale = glm::length(xAxis);
    // Zero when the axes are equally long and perpendicular. Both sides of the test grow with the
    // square of the scale, so the tolerance is relative. Axes of 2 and 2 give 0 and stay a circle;
    // perpendicular axes of 2 and 1 give 2, far over 0.004, and are traced as an ellipse.
    const float distortion = std::abs(glm::length(yAxis) - scale) * scale + std::abs(glm::dot(xAxis, yAxis));
    if (distortion < 1e-3f * scale * scale) {
        shape.outline = {Vector2(toWorld[3])};
        shape.radius = std::abs(radius_) * scale;
        return;
    }
    constexpr int kEllipseCorners = 24;
    for (int corner = 0; corner < kEllipseCorners; ++corner) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(corner) / kEllipseCorners;
        shape.outline.push_back(Transform(toWorld, radius_ * Vector2(std::cos(angle), std::sin(angle))));
    }
}

void PolygonCollider::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Reshape();
}

void PolygonCollider::Validate() const {
    if (points_.size() < 3) throw std::invalid_argument("a polygon needs at least three points");
}

void PolygonCollider::Trace(const Matrix& toWorld, Shape& shape) const {
    for (const Vector2 point : points_) shape.outline.push_back(Transform(toWorld, point));
}

// Narrows the stretch of the line that lies in the box, one axis at a time. Along x from -2 to 2
// through a centred unit box, it enters at 1.5 / 4 = 0.375 and leaves at 2.5 / 4 = 0.625.
std::optional<float> SightBlocker::Entry(Vector3 from, Vector3 to) const {
    const Vector3 start = Object().ToLocal(from) - center;
    const Vector3 way = Object().ToLocal(to) - center - start;
    float enters = 0;
    float leaves = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = std::abs(size[axis]) / 2;
        // A line parallel to these faces cannot be divided by its way: it either misses the box or
        // is not bounded by this axis.
        if (way[axis] == 0) {
            if (std::abs(start[axis]) > half) return std::nullopt;
            continue;
        }
        const float facing = std::copysign(half, way[axis]);
        enters = std::max(enters, (-facing - start[axis]) / way[axis]);
        leaves = std::min(leaves, (facing - start[axis]) / way[axis]);
    }
    return enters > 0 && enters <= leaves ? std::optional(enters) : std::nullopt;
}

void SightBlocker::OnEnabled() {
    Physics::Get().Blockers().Join(*this);
}

}  // namespace topsy
