#pragma once

#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace topsy {

/// A band along a row of points, whose width and colour blend from its start to its end. A material's picture is
/// stretched along it.
class Stroke : public Renderer, public Tinted {
public:
    float startWidth = 0.1f;  ///< In world units, whatever the object's scale.
    float endWidth = 0.1f;
    Color endTint;  ///< What `color` is multiplied by at the end.
    COMPONENT(Stroke, Renderer, startWidth, endWidth, color, endTint)

    Rect Bounds() final;
    void Draw(Painter& painter) final;

protected:
    /// Calls AddPoint for each point, from the start to the end.
    virtual void Trace() = 0;
    void AddPoint(Vector2 inWorld);

private:
    /// The band's two edges at one point of the path.
    std::pair<Corner, Corner> Rib(std::size_t index) const;

    std::vector<Vector2> path_;
};

/// A line through given points. One that ends where it starts is closed.
class LineRenderer final : public Stroke {
public:
    std::vector<Vector3> points;
    bool worldSpace = false;
    COMPONENT(LineRenderer, Stroke, points, worldSpace)

private:
    void Trace() override;
};

/// The way that the object has come lately. It starts at the object.
class TrailRenderer final : public Stroke {
public:
    float seconds = 0.3f;
    COMPONENT(TrailRenderer, Stroke, seconds)

private:
    struct Mark {
        Vector2 position;
        float age;
    };

    void OnLateFrame() override;
    void OnDisabled() override { marks_.clear(); }
    void Trace() override;

    std::vector<Mark> marks_;  ///< Oldest first.
};

}  // namespace topsy
