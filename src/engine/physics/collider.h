#pragma once

#include <optional>
#include <vector>

#include "engine/physics/area_index.h"
#include "engine/physics/shape.h"
#include "engine/scene/scene_object.h"

namespace topsy {

/// An area that rays hit and zones notice. It follows its object's whole transform, as seen from the front. Nothing
/// pushes anything: every collider goes exactly where its object is put.
class Collider : public Component {
public:
    COMPONENT(Collider, Component, zone_, offset_)

    /// A zone gives enter, stay and exit notices to its own object and to those whose colliders it overlaps.
    bool IsZone() const { return zone_; }
    void SetZone(bool zone);
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    /// Up to date at any time, also while the collider is switched off.
    const Shape& WorldShape();
    Rect Bounds() { return WorldShape().bounds; }

protected:
    /// Fills the empty shape's outline and radius.
    virtual void Trace(const Matrix& toWorld, Shape& shape) const = 0;
    void Reshape() { OnMoved(); }

private:
    friend class BroadPhase;

    void OnEnabled() final;
    void OnDisabled() final;
    void OnTeardown() final;
    void OnMoved() final;

    bool zone_ = false;
    Vector2 offset_{0};

    Shape shape_;
    bool shapeStale_ = true;

    // The broad phase's notes.
    std::optional<AreaIndex::Entry> entry_;
    bool misfiled_ = false;
    bool changed_ = false;
};

class BoxCollider final : public Collider {
public:
    COMPONENT(BoxCollider, Collider, size_)

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

private:
    void Trace(const Matrix& toWorld, Shape& shape) const override;

    Vector2 size_{1};
};

class CircleCollider final : public Collider {
public:
    COMPONENT(CircleCollider, Collider, radius_)

    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    void Trace(const Matrix& toWorld, Shape& shape) const override;

    float radius_ = 0.5f;
};

/// A closed outline in either direction, which need not be convex.
class PolygonCollider final : public Collider {
public:
    COMPONENT(PolygonCollider, Collider, points_)

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

private:
    void Validate() const override;
    void Trace(const Matrix& toWorld, Shape& shape) const override;

    std::vector<Vector2> points_;
};

/// A solid box in three dimensions. It blocks lines of sight and nothing else.
class SightBlocker final : public Component {
public:
    Vector3 center{0};
    Vector3 size{1};
    COMPONENT(SightBlocker, Component, center, size)

    /// The fraction of the way from `from` to `to` at which the line enters the box. A line that starts inside does
    /// not.
    std::optional<float> Entry(Vector3 from, Vector3 to) const;

private:
    void OnEnabled() override;
};

}  // namespace topsy
