#pragma once

#include "game/core/objects/interactable_object.h"

namespace topsy {

/// A thing that follows the finger from its press to its release.
class MovingObject : public InteractableObject {
public:
    /// The thing takes a fixed place under the finger instead of keeping the point where it was grabbed.
    bool m_LockPickPosition = false;
    /// Shelves may hold it.
    bool m_CanBeHolding = true;
    /// Belts may carry it.
    bool m_CanBeDraggingByTriggers = true;
    bool m_CanDrag = true;
    bool m_CanOrderWhileDragging = true;
    /// From a press to its release, while it can be dragged.
    bool m_IsDraggable = false;
    /// The finger's world point less the thing's position: the grab offset, eased during the pick-up hop.
    Vector3 m_StartDragOffset{0};
    /// How far the thing hops up when it is picked up.
    Vector3 m_PickOffset{0, 0.2f, 0};
    COMPONENT(MovingObject, InteractableObject, m_LockPickPosition, m_CanBeHolding, m_CanBeDraggingByTriggers,
              m_CanDrag, m_CanOrderWhileDragging, m_IsDraggable, m_StartDragOffset, m_PickOffset)

    static constexpr float kPickSeconds = 0.2f;

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    virtual void ApplyDownOffset();
    virtual void ProcessMovement(Vector3 mousePosition);
    void EnableDraggingByTriggers(bool enable);

protected:
    /// The point of the world under a screen position, at the depth of the main camera.
    static Vector3 WorldPointOf(Vector3 mousePosition);
};

}  // namespace topsy
