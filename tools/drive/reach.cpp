/*
 * Finds pixels for objects: where the origin appears, and where a touch would hit. Both look for a
 * Canvas upward from the object first and otherwise use the cameras that see its layer. A touch
 * point is tested rather than computed: Search proposes pixels in the visible part of an area, and
 * the caller's `reaches` asks the GUI, or a ray into the world, what is there. An object that is
 * partly covered can thus still give a pixel beside its middle.
 */
#include "drive/reach.h"

#include <algorithm>

#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace topsy {
namespace {

/// The screen's cameras that see the object's layer, those whose view it is in or nearest to first. Two views can
/// both hold a point, such as the building's and the character strip's, so the caller tries them in turn.
std::vector<Ref<Camera>> CamerasOf(const SceneObject& object) {
    const Vector2 position(object.Position());
    std::vector<std::pair<float, Ref<Camera>>> found;
    for (View* const view : Graphics::Get().ViewsOf(nullptr)) {
        auto* const camera = dynamic_cast<Camera*>(view);
        if (!camera || !camera->layers.Has(object.Layer())) continue;
        // Clamping gives the point of the view nearest to the object, so the distance is 0 inside
        // the view. If a view spans 0 to 10 across, an object level with it at x = 13 gets 3.
        found.emplace_back(glm::distance(position, glm::clamp(position, view->Seen().Min(), view->Seen().Max())),
                           Ref<Camera>(camera));
    }
    // Stable, so that cameras at the same distance, such as two views that both hold the object,
    // keep the order of ViewsOf.
    std::ranges::stable_sort(found, {}, &std::pair<float, Ref<Camera>>::first);
    std::vector<Ref<Camera>> cameras;
    for (auto& [distance, camera] : found) cameras.push_back(std::move(camera));
    return cameras;
}

/// Tries a grid of whole pixels over the part of `area` that the view shows.
template <class Reaches>
std::optional<Vector2> Search(const View& view, const Rect& area, Reaches&& reaches) {
    constexpr int kSide = 11;
    const Rect shown = area.Intersection(view.Seen());
    if (shown.width <= 0 || shown.height <= 0) return std::nullopt;

    std::vector<Vector2> fractions;
    // The centres of 11 by 11 cells, as fractions of the area: column 0 gives 0.5 / 11, about
    // 0.045, and column 5 gives 5.5 / 11, the exact middle. Sorted by distance from the middle,
    // they make the first hit the most central one on the grid.
    for (int i = 0; i < kSide * kSide; ++i) fractions.push_back((Vector2(i % kSide, i / kSide) + 0.5f) / float{kSide});
    std::ranges::stable_sort(fractions, {}, [](Vector2 fraction) { return glm::length(fraction - 0.5f); });
    for (const Vector2 fraction : fractions) {
        const Vector2 pixel = glm::round(view.WorldToScreen({shown.At(fraction), 0}));
        // Rounding can carry a point at the edge out of the viewport, so this is checked on the
        // rounded pixel.
        if (view.Viewport().Contains(pixel) && reaches(pixel)) return pixel;
    }
    return std::nullopt;
}

std::optional<Vector2> TouchPointOnCanvas(SceneObject& object, const Canvas& canvas) {
    const auto reaches = [&](Vector2 pixel) {
        return Gui::ObjectAt(pixel) == object || Gui::TargetAt(pixel) == object;
    };
    // A button may be hit through any of the graphics below it.
    for (const Ref<Graphic> graphic : object.GetComponent<PointerTarget>() ? object.GetComponentsInTree<Graphic>()
                                                                           : object.GetComponents<Graphic>()) {
        if (const auto pixel = Search(canvas, Transform(graphic->Object().ToWorld(), graphic->Area()), reaches)) {
            return pixel;
        }
    }
    return std::nullopt;
}

std::optional<Vector2> TouchPointInWorld(SceneObject& object, const Camera& camera) {
    const auto reaches = [&](Vector2 pixel) {
        // A GUI object at the pixel rules it out even where the ray meets the object.
        return Physics::Intersect(camera.ScreenToRay(pixel)).Object() == object && !Gui::ObjectAt(pixel);
    };
    for (const Ref<Collider> collider : object.GetComponents<Collider>()) {
        // The bounds are a rectangle and can hold points that the collider's own shape does not;
        // the ray sorts those out.
        if (const auto pixel = Search(camera, collider->Bounds(), reaches)) return pixel;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Vector2> ScreenPosition(SceneObject& object) {
    Ref<View> view = object.GetComponentUpward<Canvas>();
    if (!view) {
        const std::vector<Ref<Camera>> cameras = CamerasOf(object);
        // The front camera is the one whose view holds the object or comes nearest to it. If no
        // camera sees the layer, there is no position.
        if (!cameras.empty()) view = cameras.front();
    }
    return view ? std::optional(view->WorldToScreen(object.Position())) : std::nullopt;
}

std::optional<Vector2> TouchPoint(SceneObject& object) {
    if (!object.IsActive()) return std::nullopt;
    if (const Ref<Canvas> canvas = object.GetComponentUpward<Canvas>()) return TouchPointOnCanvas(object, *canvas);
    for (const Ref<Camera>& camera : CamerasOf(object)) {
        if (const auto pixel = TouchPointInWorld(object, *camera)) return pixel;
    }
    return std::nullopt;
}

}  // namespace topsy
