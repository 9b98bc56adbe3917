/*
 * Turns the sideways swing of a drag into a slide after release, and moves things along a belt.
 * While a finger holds the thing, ActionStay averages recent pointer movement into m_DragPower;
 * ActionUp settles the starting power, and OnFrame then moves the thing and shrinks the power
 * until it counts as rest. A press zeroes the power and so ends a slide. TriggerDrag works apart
 * from this: its zone callbacks keep a list, and its own OnFrame shifts the listed things whose
 * feet are inside.
 */
#include "game/core/objects/inertable_object.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/core/app.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/links.h"
#include "game/core/objects/angle_depending_on_ground.h"

namespace topsy {

void InertableObject::OnSetup() {
    GravityObject::OnSetup();
    if (!m_Source) m_Source = Object().GetComponent<AudioSource>();
}

void InertableObject::StopLoop() {
    if (m_Source && m_Source->IsPlaying()) m_Source->Stop();
}

// Samples from the previous drag would distort the new average, so they are dropped. Clearing
// sliding_ keeps OnFrame from taking the caught thing for one that came to rest by itself and
// handing it to the elevator.
void InertableObject::ActionDown(Vector3 mousePosition) {
    GravityObject::ActionDown(mousePosition);
    m_DragPowerList.clear();
    m_DragPower = 0;
    sliding_ = false;
    StopLoop();
}

void InertableObject::ActionStay(Vector3 mousePosition) {
    if (m_CanSlide) {
        AddDragPower(Input::PointerAxisX());
        m_DragPower = std::clamp(GetAvarageDragPower(), -1.0f, 1.0f);
    }
    ProcessMovement(mousePosition);
}

void InertableObject::ActionUp(Vector3 mousePosition) {
    GravityObject::ActionUp(mousePosition);
    if (const Ref<SceneObject> ground = GetGroundObject()) {
        m_ElevatorGround = ground->name == "ElevatorCollider" || (App::Instance && App::Instance->m_Camera &&
                                                                  App::Instance->m_Camera->IsCabinGround(*ground));
    }
    if (const MountLink* mount = Object().GetInterface<MountLink>(); mount && mount->IsArmsUp()) {
        m_CanSlide = !mount->IsMounted();
    }
    while (m_DragPowerList.size() < kSamples) m_DragPowerList.push_back(0);
    m_DragPower = std::clamp(GetAvarageDragPower(), -1.0f, 1.0f);
    // The slide begins with this power, also after a drag of fewer frames than the window holds.
    m_InitialDragPower = m_DragPower;
}

float InertableObject::PredictSlideEnd() const {
    float power = m_DragPower;
    float x = Object().Position().x;
    const float sign = m_DragPower > 0 ? 1.0f : -1.0f;
    while (std::abs(power) > kRest) {
        power /= kDecay;
        x += sign * 30 * Time::Delta() * std::abs(power);
    }
    return x;
}

void InertableObject::ApplyGravity(bool withsound) {
    if (!App::Instance || !App::Instance->m_Gravity) return;
    GravityManager& gravity = *App::Instance->m_Gravity;
    if (m_CanSlide) {
        m_InitialDragPower = m_DragPower;
        gravity.ApplyGravity(*this, withsound, {PredictSlideEnd() - Object().Position().x, 0, 0});
    }
    gravity.ApplyGravity(*this, withsound, Vector3(0));
}

void InertableObject::AddDragPower(float value) {
    if (m_DragPowerList.size() >= kSamples) m_DragPowerList.erase(m_DragPowerList.begin());
    m_DragPowerList.push_back(value);
}

float InertableObject::GetAvarageDragPower() const {
    if (m_DragPowerList.empty()) return 0;
    float sum = 0;
    for (const float sample : m_DragPowerList) sum += sample;
    return sum / static_cast<float>(m_DragPowerList.size());
}

bool InertableObject::CanSlideHere() const {
    const Ref<AngleDependingOnGround> tilting = Object().GetComponent<AngleDependingOnGround>();
    return !tilting || tilting->m_TargetAngle.z == -90;
}

// A slide about to follow starts its loop in place of the landing sound. With no source, or one
// already playing, the ordinary drop sound is used.
void InertableObject::DropSound() {
    const bool willSlide = m_CanSlide && std::abs(m_DragPower) > kRest && !m_IsDraggable && CanSlideHere();
    if (willSlide && m_Source && !m_Source->IsPlaying()) {
        m_Source->Play();
    } else {
        GravityObject::DropSound();
    }
}

void InertableObject::OnFrame() {
    if (!m_CanSlide || m_ElevatorGround) return;
    if (std::abs(m_DragPower) > kRest) {
        if (m_IsDraggable || !CanSlideHere()) return;
        // The two are equal until the first division below, which marks the first frame of a
        // slide: 0.5 equals 0.5, then 0.476 does not. The delegate is emptied before it runs, so
        // one that it sets for a later slide survives.
        if (m_DragPower == m_InitialDragPower) {
            sliding_ = true;
            const ActionDelegate start = std::exchange(m_StartRide, nullptr);
            start();
        }
        // Full volume holds until the power is down to 0.5, then fades with it: 0.25 plays at
        // half.
        if (m_Source) m_Source->SetVolume(std::min(std::abs(2 * m_DragPower), 1.0f));
        // A full power of 1 takes 95 such divisions to fall below kRest.
        m_DragPower /= kDecay;
        const float sign = m_DragPower > 0 ? 1.0f : -1.0f;
        Object().SetPosition(Object().Position() + Vector3(sign * 10 * Time::Delta() * std::abs(m_DragPower), 0, 0));
        OrderObject(ZLayer::Idle);
        return;
    }
    // Reached again on later frames at rest, so the steps must bear repeating: StopLoop tests for
    // playing, m_StopRide is emptied by the exchange, and sliding_ lets the ground search run once
    // per slide.
    StopLoop();
    const ActionDelegate stop = std::exchange(m_StopRide, nullptr);
    stop();
    if (std::exchange(sliding_, false)) {
        // Come to rest on the cabin, the thing rides it.
        const Ref<SceneObject> ground = GetGroundObject();
        if (ground && App::Instance && App::Instance->m_Camera && ground == App::Instance->m_Camera->ElevatorObject() &&
            !Object().IsWithin(*ground)) {
            MoveToElevator();
        }
    }
}

void TriggerDrag::OnZoneEnter(Collider& other) {
    const Ref<MovingObject> moving = other.Object().GetComponent<MovingObject>();
    if (!moving || moving->m_IsHolding || !moving->m_CanBeDraggingByTriggers) return;
    if (const MountLink* mount = other.Object().GetInterface<MountLink>(); mount && mount->IsMounted()) return;
    m_DraggingObjects.push_back(moving);
}

// Holding and mounting are not tested here as they are on entry, because either may have changed
// inside the zone and the thing must still leave the list.
void TriggerDrag::OnZoneExit(Collider& other) {
    const Ref<MovingObject> moving = other.Object().GetComponent<MovingObject>();
    if (!moving || !moving->m_CanBeDraggingByTriggers) return;
    if (const auto listed = std::ranges::find(m_DraggingObjects, moving); listed != m_DraggingObjects.end()) {
        m_DraggingObjects.erase(listed);
    }
}

bool TriggerDrag::RestsOn(const SceneObject& thing) const {
    const Ref<Collider> zone = Object().GetComponent<Collider>();
    if (!zone) return true;
    const Ref<ObjectBottom> bottom = thing.GetComponent<ObjectBottom>();
    return zone->Bounds().Contains(Vector2(bottom ? bottom->GetCenterPoint() : thing.Position()));
}

void TriggerDrag::OnFrame() {
    std::erase_if(m_DraggingObjects, [](const Ref<MovingObject>& moving) { return !moving; });
    bool carrying = false;
    for (const Ref<MovingObject>& moving : m_DraggingObjects) {
        SceneObject& thing = moving->Object();
        // A dragged thing stays listed, so the belt takes it up again once the finger lets go.
        if (moving->m_IsDraggable || !RestsOn(thing)) continue;
        carrying = true;
        thing.SetPosition(thing.Position() + Vector3(m_Direction * Time::Delta(), 0, 0));
    }
    if (carrying && !m_Source && App::Instance && App::Instance->m_Sounds) {
        m_Source = App::Instance->m_Sounds->CreateAudioShot(SoundType::CashSlide);
    }
    // m_Source doubles as the sign that the sound runs; cleared here, it lets the next rider start
    // a new one.
    if (!carrying && m_Source) {
        Destroy(m_Source);
        m_Source = nullptr;
    }
}

}  // namespace topsy
