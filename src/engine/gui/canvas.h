#pragma once

#include "engine/render/view.h"

namespace topsy {

/// Shows the images and texts below its object over the whole screen, each over those before it in the hierarchy.
/// Its object's origin is the middle of the screen. Cameras do not see what it shows, nor does it show what they see.
class Canvas final : public View {
public:
    static constexpr float kHeight = 1240;
    /// Over the cameras of the world, which have order 0 unless told otherwise.
    static constexpr int kDefaultOrder = 100;

    COMPONENT(Canvas, View)

    Canvas() { order = kDefaultOrder; }

    /// The screen in canvas units.
    static Rect Area();

    Rect Seen() const override { return Transform(Object().ToWorld(), Area()); }
    Rect Viewport() const override;
    void Draw(Painter& painter) override;

    /// The topmost object that takes a touch at this pixel.
    Ref<SceneObject> ObjectAt(Vector2 pixel) const;
};

}  // namespace topsy
