/*
 * Works out what a camera sees and draws it, and keeps the size and sprite of a picture that
 * cameras draw into. Camera::Draw gathers the renderers that pass its layers, depth and bounds,
 * sorts them, and hands them to the painter one by one. Seen takes its proportions from Viewport,
 * which measures the target if there is one and the screen otherwise.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/host/application.h"
#include "engine/render/graphics.h"

namespace topsy {

Bitmap RenderTarget::Read() {
    return Graphics::Get().Read(*this);
}

const Asset<Sprite>& RenderTarget::Picture() {
    // Made at the first call and shared by later ones.
    if (!picture_) {
        picture_ = std::make_shared<Sprite>(Sprite{.name = Object().name,
                                                   .pixelBounds = Rect::Around({0, 0}, Size().ToVector()),
                                                   .texture = std::make_shared<Texture>(Texture{Size()}),
                                                   .uv = {0, 0, 1, 1}});
    }
    return picture_;
}

void RenderTarget::Validate() const {
    if (std::min(width_, height_) < 1 || std::max(width_, height_) > Bitmap::kLargestSide) {
        throw std::invalid_argument("the size is out of range");
    }
}

Ref<Camera> Camera::Main() {
    Ref<Camera> main;
    Graphics::Get().Views().ForEach([&](View& view) {
        // The loop cannot stop early, so `main` guards the first match. A tagged view of another
        // kind leaves it empty, and the search goes on.
        if (!main && view.Object().tag == "MainCamera") main = dynamic_cast<Camera*>(&view);
    });
    return main;
}

Rect Camera::Seen() const {
    // At least one pixel each way, so that an empty viewport does not divide by zero. The height
    // seen is twice `size` and the width follows: size 3 in 800 x 400 pixels sees 12 x 6.
    const Vector2 pixels = glm::max(Viewport().Size(), Vector2(1));
    return Rect::Around(Vector2(Object().Position()), pixels * (2 * size / pixels.y));
}

Rect Camera::Viewport() const {
    const Vector2 surface = (target ? target->Size() : Application::ScreenSize()).ToVector();
    return Rect::Between(viewport.Min() * surface, viewport.Max() * surface);
}

void Camera::Draw(Painter& painter) {
    const Rect seen = Seen();
    const float ownZ = Object().Position().z;
    visible_.clear();
    Graphics::Get().Renderers().ForEach([&](Renderer& renderer) {
        const SceneObject& object = renderer.Object();
        const float z = object.Position().z;
        if (layers.Has(object.Layer()) && std::abs(z - ownZ) <= kDepth && renderer.Bounds().Overlaps(seen)) {
            // Sorts by queue, then from far to near: z 5 gives -5 and comes before z 2, so nearer
            // things cover farther ones. At equal depth the ids decide, not the order of the list.
            visible_.push_back({{renderer.Queue(), -z, object.GetId(), renderer.GetId()}, &renderer});
        }
    });
    std::ranges::sort(visible_, {}, &Visible::rank);

    painter.BeginView(seen, Viewport(), background);
    for (const Visible& visible : visible_) {
        painter.Place(visible.renderer->Object().ToWorld());
        visible.renderer->Draw(painter);
    }
}

void Camera::Validate() const {
    if (size <= 0) throw std::invalid_argument("the size must be more than 0");
}

}  // namespace topsy
