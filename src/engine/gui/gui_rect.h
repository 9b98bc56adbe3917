#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace topsy {

/// A rectangle that hangs from anchors in its parent's area. In a file the object's `at` is its place from the anchor.
/// From then on the object's local position can be set as on any other object, and it keeps its distance from the
/// anchor when the parent's area changes.
class GuiRect final : public Component {
public:
    COMPONENT(GuiRect, Component, size_, anchor_, anchorMax_, pivot_, anchorPoint_)

    /// The area that an object gives its children, in its own space: that of its GuiRect or its Canvas. An object with
    /// neither hands on its parent's.
    static Rect AreaOf(const SceneObject& object);
    /// Moves the rectangles in and below `object` with their anchors.
    static void Reanchor(SceneObject& object);

    /// In the object's own space, whose origin is the pivot.
    Rect Area() const;
    /// The rectangle's size; along an axis that stretches between two anchors, what is added to their distance.
    Vector2 SizeDelta() const { return size_; }
    void SetSizeDelta(Vector2 size);
    /// Sets the size that Area is to have, whatever the anchors.
    void SetSize(Vector2 size) { SetSizeDelta(size - AnchorArea().Size()); }

    Vector3 AnchoredPosition() const { return Object().LocalPosition() - Vector3(anchorPoint_, 0); }
    void SetAnchoredPosition(Vector3 position) { Object().SetLocalPosition(position + Vector3(anchorPoint_, 0)); }

private:
    void OnBuilt() override { FollowAnchor(); }
    void OnEnabled() override { FollowAnchor(); }
    void FollowAnchor();
    Rect AnchorArea() const;

    Vector2 size_{0};
    Vector2 anchor_{0.5f};              ///< In fractions of the parent's area.
    std::optional<Vector2> anchorMax_;  ///< With this, the rectangle stretches from `anchor` to here.
    Vector2 pivot_{0.5f};
    Vector2 anchorPoint_{0};  ///< Where the anchor was last found. It is a field so that a copy does not move again.
};

}  // namespace topsy
