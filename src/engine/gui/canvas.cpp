#include "engine/gui/canvas.h"

#include "engine/gui/graphic.h"
#include "engine/gui/scroll_view.h"
#include "engine/host/application.h"

namespace topsy {
namespace {

/// A canvas below another is a view of its own.
bool BelongsToParentsCanvas(const SceneObject& child) {
    return child.IsActive() && !child.GetComponent<Canvas>();
}

/// The area outside which nothing below the object shows, if it has one.
std::optional<Rect> ClipOf(const SceneObject& object) {
    const Ref<ScrollView> scroll = object.GetComponent<ScrollView>();
    return scroll && scroll->IsRunning() ? std::optional(GuiRect::AreaOf(object)) : std::nullopt;
}

void DrawTree(SceneObject& object, Painter& painter) {
    object.ForEach<Graphic>([&](Graphic& graphic) {
        painter.Place(object.ToWorld());
        if (graphic.IsRunning()) graphic.Draw(painter);
    });
    const auto drawChildren = [&] {
        for (int i = 0; i < object.ChildCount(); ++i) {
            if (SceneObject& child = *object.Child(i); BelongsToParentsCanvas(child)) DrawTree(child, painter);
        }
    };
    const std::optional<Rect> clip = ClipOf(object);
    clip ? painter.Clipped(Transform(object.ToWorld(), *clip), drawChildren) : drawChildren();
}

/// `point` is in the object's own space.
Ref<SceneObject> TopmostAt(SceneObject& object, Vector3 point) {
    // What has shrunk to nothing has no inside, although every point maps to its origin.
    const Matrix& toWorld = object.ToWorld();
    if (std::abs(Cross(Vector2(toWorld[0]), Vector2(toWorld[1]))) < 1e-9f) return nullptr;

    const Vector2 local(point);
    const std::optional<Rect> clip = ClipOf(object);
    if (clip && !clip->Contains(local)) return nullptr;
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        SceneObject& child = *object.Child(i);
        if (!BelongsToParentsCanvas(child)) continue;
        if (const Ref<SceneObject> hit = TopmostAt(child, child.FromParent(point))) return hit;
    }
    bool hit = clip.has_value();
    object.ForEach<Graphic>([&](Graphic& graphic) {
        hit |= graphic.IsRunning() && graphic.takesTouches && graphic.Area().Contains(local);
    });
    return hit ? &object : nullptr;
}

}  // namespace

Rect Canvas::Area() {
    return Rect::Around({0, 0}, {kHeight * Application::ScreenRatio(), kHeight});
}

Rect Canvas::Viewport() const {
    return Rect::Between({0, 0}, Application::ScreenSize().ToVector());
}

void Canvas::Draw(Painter& painter) {
    painter.BeginView(Seen(), Viewport());
    DrawTree(Object(), painter);
}

Ref<SceneObject> Canvas::ObjectAt(Vector2 pixel) const {
    return TopmostAt(Object(), Object().ToLocal(ScreenToWorld(pixel)));
}

}  // namespace topsy
