#pragma once

#include <optional>
#include <tuple>

#include "engine/physics/physics.h"
#include "engine/render/view.h"

namespace topsy {

class Renderer;

/// A picture that cameras draw into in place of the screen. They do so only when it is read or shown.
class RenderTarget final : public Component {
public:
    COMPONENT(RenderTarget, Component, width_, height_)

    PixelSize Size() const { return {width_, height_}; }
    /// What its cameras see at this moment.
    Bitmap Read();
    /// A sprite that always shows what its cameras see.
    const Asset<Sprite>& Picture();

private:
    void Validate() const override;

    int width_ = 256;
    int height_ = 256;
    Asset<Sprite> picture_;
};

/// Looks along z, without perspective, from its object's position. The object's rotation and scale do not matter.
class Camera final : public View {
public:
    /// It sees this far behind itself as well as ahead, because things that are carried lie behind it.
    static constexpr float kDepth = 50;

    float size = 3;             ///< Half the height of what it sees.
    Rect viewport{0, 0, 1, 1};  ///< In fractions of the screen or of the target.
    LayerMask layers = LayerMask::All();
    std::optional<Color> background;  ///< Without one it draws over what is there.
    Ref<RenderTarget> target;
    COMPONENT(Camera, View, size, viewport, layers, background, target)

    /// The first running camera whose object has the tag "MainCamera".
    static Ref<Camera> Main();

    /// For picking. It starts at the near end of what the camera sees.
    Ray ScreenToRay(Vector2 pixel) const { return {ScreenToWorld(pixel) - Vector3(0, 0, kDepth)}; }

    Rect Seen() const override;
    Rect Viewport() const override;
    Ref<RenderTarget> Target() const override { return target; }
    void Draw(Painter& painter) override;

private:
    struct Visible {
        std::tuple<int, float, Id, Id> rank;
        Renderer* renderer;
    };

    void Validate() const override;

    std::vector<Visible> visible_;
};

}  // namespace topsy
