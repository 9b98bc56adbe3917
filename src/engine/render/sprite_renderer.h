#pragma once

#include <optional>

#include "engine/render/renderer.h"

namespace topsy {

/// How a sprite covers an area that is not its own size.
enum class Fit { Stretched, Sliced, Tiled };

/// Draws `paint` over `area`, where one sheet pixel of the sprite measures `unitsPerPixel`.
void DrawFitted(Painter& painter, Paint paint, const Rect& area, Fit fit, float unitsPerPixel);

/// Shows a sprite with its pivot at the object's origin.
class SpriteRenderer final : public Renderer, public Tinted, public Pictured {
public:
    bool flipX = false;
    bool flipY = false;
    /// In place of the sprite's own; the pivot keeps its relative place.
    std::optional<Vector2> size;
    Fit fit = Fit::Stretched;
    COMPONENT(SpriteRenderer, Renderer, sprite, color, flipX, flipY, size, fit)

    Rect Bounds() override;
    void Draw(Painter& painter) override;

private:
    Rect Area() const;
    Matrix FlippedToWorld() const;
};

}  // namespace topsy
