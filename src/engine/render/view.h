#pragma once

#include "engine/render/painter.h"
#include "engine/scene/scene_object.h"

namespace topsy {

class RenderTarget;

/// A camera or a canvas: it shows an area of the world on an area of the screen.
class View : public Component {
public:
    /// Views are drawn from the lowest order to the highest, and those of one order as they were made.
    int order = 0;
    COMPONENT(View, Component, order)

    /// The area of the world that it shows.
    virtual Rect Seen() const = 0;
    /// The area that it covers, in pixels.
    virtual Rect Viewport() const = 0;
    /// Where it draws; empty for the screen.
    virtual Ref<RenderTarget> Target() const { return nullptr; }
    virtual void Draw(Painter& painter) = 0;

    Vector2 WorldToScreen(Vector3 point) const { return Viewport().At(Seen().FractionOf(Vector2(point))); }
    /// The point lies at the depth of the view's own object.
    Vector3 ScreenToWorld(Vector2 pixel) const {
        return {Seen().At(Viewport().FractionOf(pixel)), Object().Position().z};
    }

protected:
    void OnEnabled() override;
};

}  // namespace topsy
