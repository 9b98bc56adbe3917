#pragma once

#include <array>
#include <vector>

#include "engine/core/callback.h"
#include "engine/scene/scene_object.h"

namespace topsy {

enum class PointerEvent {
    Down,
    Up,     ///< Wherever the finger is by then; also when it is cancelled or begins to scroll.
    Click,  ///< After Up, when the finger was lifted over what it pressed.
};

/// Hears the fingers that come down on the graphics of its object, or on those below it that have no target of their
/// own. All running targets of one object hear the same.
class PointerTarget : public Component {
public:
    COMPONENT(PointerTarget, Component)

    virtual void OnPointer(PointerEvent event) = 0;
};

/// Hands the pointer events on to code and to messages bound in a file.
class EventTrigger final : public PointerTarget {
public:
    std::vector<Binding> onDown;
    std::vector<Binding> onUp;
    std::vector<Binding> onClick;
    COMPONENT(EventTrigger, PointerTarget, onDown, onUp, onClick)

    Event<>& On(PointerEvent event) { return events_[static_cast<std::size_t>(event)]; }
    void OnPointer(PointerEvent event) override;

private:
    std::array<Event<>, 3> events_;
};

class Button : public PointerTarget {
public:
    /// One that is not still takes the touch, but does nothing.
    bool interactable = true;
    std::vector<Binding> onClick;
    COMPONENT(Button, PointerTarget, interactable, onClick)

    Event<> pressed;
    Event<> released;
    Event<> clicked;

    void OnPointer(PointerEvent event) override;
};

}  // namespace topsy
