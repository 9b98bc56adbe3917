/*
 * An EventTrigger sends each event to its bindings before raising the listeners in code, while a
 * Button has bindings for clicks alone and drops every event unless interactable.
 */
#include "engine/gui/button.h"

namespace topsy {

void EventTrigger::OnPointer(PointerEvent event) {
    Send(event == PointerEvent::Down ? onDown : event == PointerEvent::Up ? onUp : onClick);
    On(event).Raise();
}

void Button::OnPointer(PointerEvent event) {
    if (!interactable) return;
    switch (event) {
        case PointerEvent::Down:
            return pressed.Raise();
        case PointerEvent::Up:
            return released.Raise();
        case PointerEvent::Click:
            Send(onClick);
            return clicked.Raise();
    }
}

}  // namespace topsy
