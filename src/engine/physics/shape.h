#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

/// The area of a collider in the world: a closed outline of any form, or one point with a radius. An outline may have
/// collapsed to a line, as a door's does when it is seen edge-on.
struct Shape {
    /// A ray that passes an edge this closely hits it.
    static constexpr float kGraze = 0.001f;

    std::vector<Vector2> outline;
    float radius = 0;
    Rect bounds;
    /// The outline is its bounds: a rectangle square to the axes, without a radius.
    bool boxed = false;

    /// Sets `bounds` and `boxed` from the outline and the radius.
    void UpdateBounds();
    /// False for a shape that is empty, or whose numbers have run away. Such a shape meets nothing.
    bool IsUsable() const;

    bool Contains(Vector2 point) const;
    bool Overlaps(const Shape& other) const;
    /// How far a ray runs until it meets the shape; 0 when it starts inside. `direction` has length 1.
    std::optional<float> Cast(Vector2 origin, Vector2 direction) const;
};

}  // namespace topsy
