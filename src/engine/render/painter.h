#pragma once

#include <optional>

#include "engine/render/convex.h"
#include "engine/render/draw_list.h"

namespace topsy {

/// What a shape is covered with.
struct Paint {
    const Sprite* sprite = nullptr;  ///< Null for a plain colour.
    Color tint;
    /// The picture is read at uv * tiling + offset, and repeats if `repeats` is set.
    Vector2 tiling{1};
    Vector2 offset{0};
    bool repeats = false;
    /// Only the part where uv lies below this is drawn; 1 leaves an axis whole.
    Vector2 fill{1};
};

/// Turns shapes into the triangles of a draw list. Clipping, repeating and filling are all done by cutting the shapes
/// up, and hard slanted edges get a fringe one pixel wide. So one simple shader draws everything, nothing but a change
/// of texture ends a batch, and no multisampling is needed, which a software driver could not afford.
class Painter {
public:
    explicit Painter(DrawList& list) : list_(list) {}

    /// Begins a view in which `seen`, an area of the world, fills `viewport`, an area of the surface in pixels.
    void BeginView(const Rect& seen, const Rect& viewport, std::optional<Color> background = {});
    /// The space in which the following shapes are given. A view begins in the world's.
    void Place(const Matrix& toWorld);
    /// How many pixels one unit of that space covers.
    float PixelsPerUnit() const;

    /// Draws what `draw` paints only inside `area`, a part of the world.
    template <class Draw>
    void Clipped(const Rect& area, Draw&& draw) {
        const std::optional<Rect> outer = clip_;
        clip_ = Transform(worldToPixels_, area).Intersection(outer.value_or(viewport_));
        draw();
        clip_ = outer;
    }

    /// Stretches the whole picture over `area`.
    void Picture(const Paint& paint, const Rect& area);
    /// The same, but the sprite's borders keep their size of `unitsPerPixel` for each sheet pixel.
    void SlicedPicture(const Paint& paint, const Rect& area, float unitsPerPixel);
    /// Draws a shape, which is cut down to its sprite's outline.
    void Polygon(const Paint& paint, Convex shape);
    /// Softens the outer edge from `a` to `b` of a shape that lies on the side of `inside`.
    void Fringe(const Paint& paint, Corner a, Corner b, Vector2 inside);

private:
    /// Draws a shape that lies within its sprite's outline.
    void Outlined(const Paint& paint, Convex& shape);
    // These take shapes in pixels, and each hands its pieces to the next.
    void Fill(const Paint& paint, Convex& shape, int axis);
    void Clip(const Paint& paint, Convex& shape);
    void Repeat(const Paint& paint, Convex& shape, int axis);
    void Emit(const Paint& paint, const Convex& shape);

    DrawList& list_;
    Rect viewport_;
    std::optional<Rect> clip_;
    Matrix worldToPixels_{1};
    Matrix toPixels_{1};
};

}  // namespace topsy
