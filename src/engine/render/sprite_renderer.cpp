/*
 * Lays a sprite over an area in one of three fits. Area gives the sprite's local rectangle and
 * FlippedToWorld its matrix, and both Bounds and Draw build on these two.
 */
#include "engine/render/sprite_renderer.h"

namespace topsy {

void DrawFitted(Painter& painter, Paint paint, const Rect& area, Fit fit, float unitsPerPixel) {
    if (fit == Fit::Sliced) return painter.SlicedPicture(paint, area, unitsPerPixel);
    if (fit == Fit::Tiled && paint.sprite) {
        // The repeats are the area over one tile's size: 3 units across, at 100 pixels of 0.01
        // units, makes 3 tiles.
        paint.tiling *= area.Size() / (paint.sprite->pixelBounds.Size() * unitsPerPixel);
        paint.repeats = true;
    }
    painter.Picture(paint, area);
}

Rect SpriteRenderer::Bounds() {
    return Transform(FlippedToWorld(), Area());
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!sprite) return;
    if (flipX || flipY) painter.Place(FlippedToWorld());
    ForEachCoat({sprite.get(), color},
                [&](const Paint& paint) { DrawFitted(painter, paint, Area(), fit, 1 / sprite->pixelsPerUnit); });
}

Rect SpriteRenderer::Area() const {
    if (!sprite) return {};
    const Rect own = sprite->Bounds();
    // Scaling both corners about the origin keeps the pivot's relative place.
    const Vector2 stretch = size ? *size / own.Size() : Vector2(1);
    return Rect::Between(own.Min() * stretch, own.Max() * stretch);
}

Matrix SpriteRenderer::FlippedToWorld() const {
    Matrix toWorld = Object().ToWorld();
    if (flipX) toWorld[0] = -toWorld[0];
    if (flipY) toWorld[1] = -toWorld[1];
    return toWorld;
}

}  // namespace topsy
