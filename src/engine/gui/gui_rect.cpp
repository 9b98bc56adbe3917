/*
 * Works out areas by climbing to the nearest GuiRect or Canvas, and moves objects along when their
 * anchors shift. Areas depend on sizes and never on positions.
 */
#include "engine/gui/gui_rect.h"

#include "engine/gui/canvas.h"

namespace topsy {

Rect GuiRect::AreaOf(const SceneObject& object) {
    if (object.GetComponent<Canvas>()) return Canvas::Area();
    if (const Ref<GuiRect> rect = object.GetComponent<GuiRect>()) return rect->Area();
    return object.Parent() ? AreaOf(*object.Parent()) : Rect();
}

void GuiRect::Reanchor(SceneObject& object) {
    object.Visit(Include::InactiveToo, [](SceneObject& below) {
        if (const Ref<GuiRect> rect = below.GetComponent<GuiRect>()) rect->FollowAnchor();
    });
}

Rect GuiRect::Area() const {
    const Vector2 size = anchorMax_ ? AnchorArea().Size() + size_ : size_;
    // A size of 200 by 100 with pivot (0.5, 0) reaches from (-100, 0) to (100, 100).
    return Rect::Between(-pivot_ * size, (1.0f - pivot_) * size);
}

void GuiRect::SetSizeDelta(Vector2 size) {
    if (std::exchange(size_, size) != size) Reanchor(Object());
}

void GuiRect::FollowAnchor() {
    // Read before anchorPoint_ changes, because it is measured from it. If the anchor goes from x
    // 100 to 150, an object at 120 goes to 170.
    const Vector3 anchored = AnchoredPosition();
    const Vector2 point = AnchorArea().At(pivot_);
    if (std::exchange(anchorPoint_, point) != point) SetAnchoredPosition(anchored);
}

Rect GuiRect::AnchorArea() const {
    const Rect parent = Object().Parent() ? AreaOf(*Object().Parent()) : Rect();
    return Rect::Between(parent.At(anchor_), parent.At(anchorMax_.value_or(anchor_)));
}

}  // namespace topsy
