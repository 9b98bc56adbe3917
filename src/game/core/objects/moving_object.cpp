/*
 * Keeps a thing under the finger through one stored offset. A press saves the gap between finger
 * and thing and starts a short tween of it, movement subtracts the gap from the finger's world
 * point, and a release stops the tween, orders the thing at rest depth and clears the gap.
 */
#include "game/core/objects/moving_object.h"

#include "engine/render/camera.h"
#include "game/core/tweens/game_tweens.h"

namespace topsy {

Vector3 MovingObject::WorldPointOf(Vector3 mousePosition) {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->ScreenToWorld(Vector2(mousePosition)) : mousePosition;
}

void MovingObject::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    if (!m_CanInteract || !m_CanDrag) return;
    m_IsDraggable = true;
    m_StartDragOffset = WorldPointOf(mousePosition) - Object().Position();
    if (m_LockPickPosition) {
        TweenStartDragOffset::Begin(Object(), kPickSeconds, m_StartDragOffset, m_PickOffset);
    } else if (glm::dot(m_PickOffset, m_PickOffset) >= 1e-10f) {
        // A smaller offset lifts the thing: with the finger at y 1.5 and the thing at 1.0 the gap
        // is 0.5, a hop of 0.2 brings it to 0.3, and the thing then rides at 1.2.
        TweenStartDragOffset::Begin(Object(), kPickSeconds, m_StartDragOffset, m_StartDragOffset - m_PickOffset);
    }
}

void MovingObject::ActionStay(Vector3 mousePosition) {
    ProcessMovement(mousePosition);
}

void MovingObject::ProcessMovement(Vector3 mousePosition) {
    if (!m_CanDrag) return;
    const Vector3 p = WorldPointOf(mousePosition) - m_StartDragOffset;
    Object().SetPosition(m_CanOrderWhileDragging ? GetOrderedPosition(p, ZLayer::Selected, m_PFloor) : p);
}

void MovingObject::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
    if (!m_CanInteract || !m_CanDrag) return;
    m_IsDraggable = false;
    // The pick-up hop must not go on pulling a thing that has been let go.
    if (const Ref<TweenStartDragOffset> hop = Object().GetComponent<TweenStartDragOffset>()) hop->SetEnabled(false);
    // Read after the base call, because a holder's Up action may have turned ordering off there,
    // and ordering now would move the thing away from that holder.
    if (m_CanOrder) OrderObject(ZLayer::Idle);
    m_StartDragOffset = Vector3(0);
}

void MovingObject::ApplyDownOffset() {
    Object().SetPosition(Object().Position() + (m_LockPickPosition ? m_StartDragOffset : m_PickOffset));
}

void MovingObject::EnableDraggingByTriggers(bool enable) {
    Object().ForEach<MovingObject>([&](MovingObject& each) { each.m_CanBeDraggingByTriggers = enable; });
    m_CanBeDraggingByTriggers = enable;
}

}  // namespace topsy
