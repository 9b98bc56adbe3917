/*
 * Turns a thing toward the pose that suits the ground below it. Setup and the pointer actions
 * choose target angles and feet by a ray downward; OnFrame then moves the real values toward them
 * at a fixed speed, so a change of ground shows as a smooth turn.
 */
#include "game/core/objects/angle_depending_on_ground.h"

#include "engine/core/time.h"
#include "game/core/links.h"

namespace topsy {

void AngleDependingOnGround::OnSetup() {
    GravityObject::OnSetup();
    EnableOrder(true);
    CalculateRotation();
}

void AngleDependingOnGround::ActionStay(Vector3 mousePosition) {
    GravityObject::ActionStay(mousePosition);
    CalculateRotation();
}

void AngleDependingOnGround::ActionUp(Vector3 mousePosition) {
    GravityObject::ActionUp(mousePosition);
    CalculateRotation();
}

void AngleDependingOnGround::CalculateRotation() {
    const ObjectBottom* bottom = GetBottom();
    const Vector3 from = bottom ? bottom->GetCenterPoint() : Object().Position();
    const RayHit hit = Physics::Raycast(Vector2(from), {0, -1}, GravityManager::kRayLength, m_Mask);
    // With no ground in reach, the last targets stay in force.
    if (!hit) return;
    const int layer = hit.Object()->Layer();
    for (const GroundTypeAndRotation& ground : m_Rotations) {
        // The loop does not stop at a match, so where several masks hold the layer the last entry
        // wins.
        if (!ground.m_Mask.Has(layer)) continue;
        m_TargetAngle = ground.m_Angle;
        m_TargetCenter = ground.m_GroundCenter;
        m_TargetWidth = ground.m_GroundWidth;
    }
}

// Held by a mount or a pose, that is. A finger does not count, so the thing goes on turning while
// it is dragged.
bool AngleDependingOnGround::IsHeld() const {
    const MountLink* mount = Object().GetInterface<MountLink>();
    if (mount && mount->IsMounted()) return true;
    const PoseHolderLink* holder = Object().GetInterface<PoseHolderLink>();
    return holder && holder->HoldsSomething();
}

void AngleDependingOnGround::OnFrame() {
    if (IsHeld()) return;
    SceneObject& self = Object();
    const Quaternion target = FromEuler(m_TargetAngle);
    const Quaternion now = self.LocalRotation();
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * target)));
    const float step = kDegreesPerSecond * Time::Delta();
    // The last step lands exactly on the target, and the small limit avoids dividing by an angle
    // near zero.
    if (angle <= step || angle < 1e-3f) {
        self.SetLocalRotation(target);
    } else {
        // The fraction keeps the speed even: with 20 degrees left and a step of 5, it turns a
        // quarter of the way.
        self.SetLocalRotation(glm::slerp(now, target, step / angle));
    }
    if (ObjectBottom* bottom = GetBottom()) {
        const float reach = kFeetPerSecond * Time::Delta();
        const Vector3 toCenter = m_TargetCenter - bottom->m_Center;
        const float distance = glm::length(toCenter);
        // The feet must settle with the angle, because GravityManager uses their centre to work
        // out the resting height.
        bottom->m_Center = distance <= reach ? m_TargetCenter : bottom->m_Center + toCenter / distance * reach;
        const float toWidth = m_TargetWidth - bottom->m_Width;
        bottom->m_Width += std::clamp(toWidth, -reach, reach);
    }
}

}  // namespace topsy
