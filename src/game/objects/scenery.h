#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/objects/gravity_object.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

/// Sends one of its three cars, "BGCar1" to "BGCar3", past the window now and then: from where each stands to
/// "Destination", one at a time, the next a few seconds after the last has arrived.
class BackgroundCars final : public Component {
public:
    Ref<SceneObject> m_Destination;
    std::vector<Ref<TweenPosition>> m_Cars;
    std::vector<Vector3> m_StartPositions;
    COMPONENT(BackgroundCars, Component, m_Destination, m_Cars, m_StartPositions)
    MESSAGES(RandomCarDrive)

    /// Whole seconds between a car's arrival and the next start: from 2 to 6.
    static constexpr int kShortestWait = 2;
    static constexpr int kLongestWait = 6;
    /// How long a car that has arrived stays in sight.
    static constexpr float kLinger = 2;

    void RandomCarDrive();

private:
    void OnSetup() override;
    void Arrived(std::size_t car);
    void ScheduleNext();
    /// Hides the car unless it has set off again since.
    Routine DelayedDeactivation(std::size_t car, int drive, float seconds);

    /// How many drives each car has begun, so that a timer of an earlier drive knows it is stale.
    std::vector<int> drives_;
    /// The traffic draws from a stream of its own, and leaves the game's numbers alone.
    RandomStream random_;
};

/// A call button beside the elevator: pressed in, it lights off; tapped, it sends the elevator to its floor.
class ElevatorButton final : public InteractableObject {
public:
    int m_FloorNumber = 0;
    Vector3 m_OffPosition{0};
    Vector3 m_OnPosition{0};
    Ref<SpriteRenderer> m_Outline;
    COMPONENT(ElevatorButton, InteractableObject, m_FloorNumber, m_OffPosition, m_OnPosition, m_Outline)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionClick(Vector3 mousePosition) override;
    void SwitchFloor();

protected:
    void OnSetup() override;
};

/// Sprays while it is held, its hose "Fire_Extinguisher1" tilted; let go over its holder it slides back to where it
/// hung.
class FireExtinguisher final : public GravityObject {
public:
    bool m_InTrigger = false;
    Vector3 m_StartPosition{0};
    Ref<ParticleSystem> m_Particles;
    Ref<TweenRotation> m_TweenRotation;
    Ref<TweenPosition> m_TweenReturn;
    COMPONENT(FireExtinguisher, GravityObject, m_InTrigger, m_StartPosition, m_Particles, m_TweenRotation,
              m_TweenReturn)

    /// The hose's tilt while spraying, in degrees about z.
    static constexpr float kHoseTilt = -45;

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void EnableTweenRotation(bool open);
    void EnableTweenReturn();

protected:
    void OnSetup() override;
};

/// The extinguisher's wall holder: its zone tells the extinguisher that it is home.
class FireExtinguisherHolder final : public Component {
public:
    COMPONENT(FireExtinguisherHolder, Component)

    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
};

}  // namespace topsy
