#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "game/core/objects/gravity_object.h"

namespace topsy {

/// A gravity object that keeps the sideways swing of the drag: let go, it slides on in that direction and slows down.
class InertableObject : public GravityObject {
public:
    /// Each runs once, at the start or the end of the next slide, and is then cleared.
    ActionDelegate m_StartRide;
    ActionDelegate m_StopRide;
    /// A carrier that slides freely takes nothing onto its shelf.
    bool m_FreeRide = false;
    /// From -1 to 1; positive slides towards +x.
    float m_DragPower = 0;
    float m_InitialDragPower = 0;
    bool m_CanSlide = true;
    /// The slide's loop; taken from the object when not set.
    Ref<AudioSource> m_Source;
    /// It rests on the elevator's cabin, and does not slide there.
    bool m_ElevatorGround = false;
    COMPONENT(InertableObject, GravityObject, m_FreeRide, m_DragPower, m_InitialDragPower, m_CanSlide, m_Source,
              m_ElevatorGround)

    static constexpr std::size_t kSamples = 4;
    /// Below this the slide has ended.
    static constexpr float kRest = 0.01f;
    static constexpr float kDecay = 1.05f;

    void ActionDown(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ApplyGravity(bool withsound) override;
    void DropSound() override;
    void AddDragPower(float value);
    float GetAvarageDragPower() const;
    /// Where a slide from the current power would end, as the ground is looked for at the release.
    float PredictSlideEnd() const;

protected:
    void OnSetup() override;
    void OnFrame() override;

private:
    bool CanSlideHere() const;
    void StopLoop();

    std::vector<float> m_DragPowerList;
    bool sliding_ = false;
};

/// A belt: every movable thing that rests in its zone is carried sideways at a steady speed, with a sliding sound while
/// anything rides. A thing rests there while its feet are inside the zone, so one that only reaches into it, such as a
/// character standing in front of a counter, stays, and a thing whose feet reach the zone's end stops there.
class TriggerDrag final : public Component {
public:
    /// The running sound, or none.
    Ref<SceneObject> m_Source;
    /// World units a second along x; negative carries to the left.
    float m_Direction = -1;
    std::vector<Ref<MovingObject>> m_DraggingObjects;
    COMPONENT(TriggerDrag, Component, m_Source, m_Direction, m_DraggingObjects)

private:
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    void OnFrame() override;
    bool RestsOn(const SceneObject& thing) const;
};

}  // namespace topsy
