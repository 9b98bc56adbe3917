#pragma once

#include "engine/gui/gui_rect.h"

namespace topsy {

/// Shows what lies below its object only inside the object's area, and lets a finger push `content` up and down in it.
/// The content glides on after a fling, and never leaves a gap at the top, nor at the bottom if it is high enough.
class ScrollView final : public Component {
public:
    Ref<GuiRect> content;  ///< A direct child.
    COMPONENT(ScrollView, Component, content)

    /// A finger holds the content this frame and has moved it up by `distance` units.
    void Drag(float distance);

private:
    void Validate() const override;
    void OnDisabled() override { speed_ = 0; }
    void OnLateFrame() override;
    void MoveBy(float distance);

    float speed_ = 0;
    bool held_ = false;
};

/// Stacks the active children that have a GuiRect from the top of the object's area downward, and leaves their x alone.
/// A child that is a Text is first made as high as its text.
class VerticalLayout final : public Component {
public:
    float spacing = 0;
    float padding = 0;       ///< Above the first child and below the last.
    bool fitHeight = false;  ///< Makes the object's own GuiRect as high as the stack.
    COMPONENT(VerticalLayout, Component, spacing, padding, fitHeight)

    void Arrange();

private:
    void OnLateFrame() override { Arrange(); }
};

}  // namespace topsy
