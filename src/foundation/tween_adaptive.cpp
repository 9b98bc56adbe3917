/*
 * Moves an object's position, scale and rotation toward targets over several frames, starting each
 * step from where the object is now. Each entity holds one target, armed by Set and cleared by
 * Reset, and does nothing while unarmed. The tween component counts down its delays, then steps
 * its entities in every late frame and runs the callbacks. Once all entities report completion it
 * resets and disables itself before calling the finish callback.
 */
#include "foundation/tween_adaptive.h"

#include <cmath>

#include "engine/core/time.h"

namespace topsy {

SceneObject& TweenAdaptiveEntityBase::Target() const {
    return m_Parent->Object();
}

float TweenAdaptiveEntityBase::DeltaTime() const {
    return Time::Delta();
}

LocalPositionTA& LocalPositionTA::Set(Vector3 target, float time) {
    m_ToPosition = target;
    m_ToPositionTime = time;
    m_ToPositionEnabled = true;
    return *this;
}

void LocalPositionTA::Reset() {
    TweenAdaptiveEntity::Reset();
    m_ToPositionEnabled = false;
    m_ToPositionTime = 0;
    m_ToPosition = Vector3(0);
}

void LocalPositionTA::Update() {
    // Without a target the object's position is left alone, so an unused entity does not disturb
    // other movement.
    if (!m_ToPositionEnabled) return;
    TweenAdaptiveEntity::Update();
    Vector3 position = Target().LocalPosition();
    const bool done = MoveVector3(position, m_ToPosition, m_ToPositionTime, DeltaTime());
    Target().SetLocalPosition(position);
    if (done) Arrive(m_ToPositionEnabled);
}

LocalScaleTA& LocalScaleTA::Set(Vector3 target, float time) {
    m_ToScale = target;
    m_ToScaleTime = time;
    m_ToScaleEnabled = true;
    return *this;
}

void LocalScaleTA::Reset() {
    TweenAdaptiveEntity::Reset();
    m_ToScaleEnabled = false;
    m_ToScaleTime = 0;
    m_ToScale = Vector3(0);
}

void LocalScaleTA::OnFirstFrameAfterGo() {
    if (!m_ToScaleEnabled) return;
    Vector3 scale = Target().LocalScale();
    for (int axis = 0; axis < 3; ++axis) {
        // Mirrors the axis at the start when its sign is opposite to the target's, so the scale
        // does not shrink through zero on the way. Going from -2 to 3 starts at 2; a zero on
        // either side changes nothing.
        if ((scale[axis] < 0 && m_ToScale[axis] > 0) || (scale[axis] > 0 && m_ToScale[axis] < 0))
            scale[axis] = -scale[axis];
    }
    Target().SetLocalScale(scale);
}

void LocalScaleTA::Update() {
    if (!m_ToScaleEnabled) return;
    TweenAdaptiveEntity::Update();
    Vector3 scale = Target().LocalScale();
    const bool done = MoveVector3(scale, m_ToScale, m_ToScaleTime, DeltaTime());
    Target().SetLocalScale(scale);
    if (done) Arrive(m_ToScaleEnabled);
}

LocalRotationTA& LocalRotationTA::Set(Vector3 target, float time) {
    m_ToRotation = target;
    m_ToRotationTime = time;
    m_ToRotationEnabled = true;
    return *this;
}

void LocalRotationTA::Reset() {
    TweenAdaptiveEntity::Reset();
    m_ToRotationEnabled = false;
    m_ToRotationTime = 0;
    m_ToRotation = Vector3(0);
    m_ValidateRotation = true;
    m_Rotation = Vector3(0);
}

void LocalRotationTA::OnFirstFrameAfterGo() {
    // Update puts these angles back before its first step, so they must be taken before it runs.
    m_Rotation = Target().Angles();
}

float LocalRotationTA::ValidateAngle(float angle) const {
    if (!m_ValidateRotation) return angle;
    // Brings angles into 0 to 360: -30 becomes 330 and 400 becomes 40, while 360 itself stays as
    // it is.
    if (angle < 0) return std::fmod(angle, 360.0f) + 360;
    if (angle > 360) return std::fmod(angle, 360.0f);
    return angle;
}

float LocalRotationTA::GetAngleDifference(float current, float target) const {
    current = ValidateAngle(current);
    target = ValidateAngle(target);
    float difference = target - current;
    // Takes the short way round. From 350 to 10 the plain difference is -340, which becomes 20;
    // from 10 to 350 it is 340, which becomes -20. Exactly 180 either way is left unchanged.
    if (difference > 180 && current <= target) difference -= 360;
    if (difference < -180 && current > target) difference += 360;
    return difference;
}

void LocalRotationTA::Update() {
    if (!m_ToRotationEnabled) return;
    TweenAdaptiveEntity::Update();
    // Restores the angles reached in the last step, so that a parent turning in between does not
    // carry the object along. The local angles are read only afterwards, because they depend on
    // this.
    Target().SetAngles(m_Rotation);
    const Vector3 local = Target().LocalAngles();
    Vector3 current;
    // Rewrites each angle as the target less the short difference, so plain linear movement goes
    // the short way. A local 350 with target 10 becomes -10 and climbs through 0 to 10.
    for (int axis = 0; axis < 3; ++axis)
        current[axis] = m_ToRotation[axis] - GetAngleDifference(local[axis], m_ToRotation[axis]);
    bool done = true;
    // `&=` does not short-circuit, so every axis moves even when an earlier one has not arrived.
    for (int axis = 0; axis < 3; ++axis) done &= MoveFloat(current[axis], m_ToRotation[axis], m_ToRotationTime);
    Target().SetLocalAngles(current);
    // Remembered for the next frame's restore.
    m_Rotation = Target().Angles();
    if (done) Arrive(m_ToRotationEnabled);
}

PositionTA& PositionTA::Set(Vector3 target, float time) {
    m_ToPosition = target;
    m_ToPositionTime = time;
    m_ToPositionEnabled = true;
    return *this;
}

void PositionTA::Reset() {
    TweenAdaptiveEntity::Reset();
    m_ToPositionEnabled = false;
    m_ToPositionTime = 0;
    m_ToPosition = Vector3(0);
    m_Position = Vector3(0);
}

void PositionTA::OnFirstFrameAfterGo() {
    m_Position = Target().Position();
}

void PositionTA::Update() {
    if (!m_ToPositionEnabled) return;
    TweenAdaptiveEntity::Update();
    Vector3 position = Target().Position();
    const bool done = MoveVector3(position, m_ToPosition, m_ToPositionTime, DeltaTime());
    Target().SetPosition(position);
    if (done) Arrive(m_ToPositionEnabled);
}

TweenAdaptive& TweenAdaptive::Begin(SceneObject& object) {
    // A reused tween keeps whatever targets, delays and callbacks it still has; call Stop first
    // for a clean start.
    if (const Ref<TweenAdaptive> tween = object.GetComponent<TweenAdaptive>()) return *tween;
    TweenAdaptive& tween = *object.AddComponent<TweenAdaptive>();
    // Stays disabled while it is being configured, until Go.
    tween.SetEnabled(false);
    return tween;
}

TweenAdaptive& TweenAdaptive::Delay(float seconds) {
    m_Delay = seconds;
    return *this;
}

TweenAdaptive& TweenAdaptive::DelayUpdateFrames(int frames) {
    m_DelayUpdateFrames = frames;
    return *this;
}

TweenAdaptive& TweenAdaptive::DelayFixedUpdateFrames(int steps) {
    m_DelayFixedUpdateFrames = steps;
    return *this;
}

TweenAdaptive& TweenAdaptive::FinishMethod(Callback<> callback) {
    m_FinishMethod = std::move(callback);
    return *this;
}

TweenAdaptive& TweenAdaptive::StartMethod(Callback<> callback) {
    m_StartMethod = std::move(callback);
    return *this;
}

TweenAdaptive& TweenAdaptive::UpdateMethod(Callback<> callback) {
    m_UpdateMethod = std::move(callback);
    return *this;
}

TweenAdaptive& TweenAdaptive::Go() {
    SetEnabled(true);
    // Makes the next working frame, after the delays, run the start step again.
    m_FirstFrameAfterGo = true;
    return *this;
}

TweenAdaptive& TweenAdaptive::Stop() {
    Reset();
    SetEnabled(false);
    return *this;
}

void TweenAdaptive::Reset() {
    // Clears the settings of every entity as well as the tween's own, so a new run has to set its
    // targets and callbacks again.
    ForEachEntity([](TweenAdaptiveEntityBase& entity) { entity.Reset(); });
    m_Delay = 0;
    m_DelayUpdateFrames = 0;
    m_DelayFixedUpdateFrames = 0;
    m_FinishMethod = {};
    m_StartMethod = {};
    m_UpdateMethod = {};
    m_FirstFrameAfterGo = false;
}

void TweenAdaptive::OnPhysicsStep() {
    // Only counts down; the late frame reads the result and does the work.
    if (m_DelayFixedUpdateFrames > 0) --m_DelayFixedUpdateFrames;
}

void TweenAdaptive::OnLateFrame() {
    // The frame delay runs out before the seconds begin to count, and each frame spent on either
    // does no other work. With a frame delay of 2, the third late frame is the first that can go
    // on.
    if (m_DelayUpdateFrames > 0) {
        --m_DelayUpdateFrames;
        return;
    }
    if (m_Delay > 0) {
        // The frame that uses up the delay still returns: 0.05 seconds at 0.02 a frame takes three
        // frames, and movement starts in the fourth.
        m_Delay -= Time::Delta();
        return;
    }
    // Physics steps are counted alongside the other delays, so this may already be zero when they
    // end.
    if (m_DelayFixedUpdateFrames > 0) return;

    if (std::exchange(m_FirstFrameAfterGo, false)) {
        // Entities take their starting state before any start callback can change the object.
        ForEachEntity([](TweenAdaptiveEntityBase& entity) { entity.OnFirstFrameAfterGo(); });
        m_StartMethod();
        ForEachEntity([](TweenAdaptiveEntityBase& entity) { entity.RunStartMethod(); });
    }
    ForEachEntity([](TweenAdaptiveEntityBase& entity) { entity.Update(); });
    m_UpdateMethod();
    ForEachEntity([](TweenAdaptiveEntityBase& entity) { entity.RunUpdateMethod(); });

    bool completed = true;
    // Asks all entities after all have moved; one that is not completed keeps the tween running.
    ForEachEntity([&](TweenAdaptiveEntityBase& entity) { completed &= entity.IsCompleted(); });
    if (!completed) return;
    // Copied because Reset clears the member. The call comes last so that the callback can set up
    // this same tween and call Go; resetting afterwards would wipe that new run.
    const Callback<> finish = m_FinishMethod;
    Reset();
    SetEnabled(false);
    finish();
}

}  // namespace topsy
