#pragma once

#include <memory>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "game/core/objects/gravity_object.h"

namespace topsy {

/// A container with a liquid level from 0 to 1. Held over another container it pours into it: it tilts toward it, a
/// water sound runs, and the level passes over at one unit a second with the liquid's colour, until the target is
/// full, this one is empty, or they part. The object is dragged by another component on it.
class FillWaterToGlass : public InteractableObject {
public:
    static constexpr float kPourReach = 0.5f;
    static constexpr float kTiltSeconds = 0.2f;
    static constexpr float kTilt = 30;

    float m_Value = 0;
    /// The water sound while pouring.
    Ref<SceneObject> m_Source;
    Ref<FillWaterToGlass> m_Glass;
    bool m_Entered = false;
    bool m_Distance = false;
    float m_ColliderTimer = 0;
    bool m_CanRecieveWater = true;
    bool m_CanGiveWater = true;
    COMPONENT(FillWaterToGlass, InteractableObject, m_Value, m_Source, m_Glass, m_Entered, m_Distance, m_ColliderTimer,
              m_CanRecieveWater, m_CanGiveWater)

    /// The liquid's look; its colour is passed on when pouring. Containers without one pour colourless.
    std::shared_ptr<Material> m_Material;

    void ActionUp(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;

    /// On the receiving container, when a pour into it begins and ends.
    virtual void StartPour() {}
    virtual void EndPour() {}
    virtual void FindMaterial() {}
    /// Adds a signed amount and keeps the level within 0 and 1.
    virtual void SetWaterLevel(float value);
    virtual void SetColor(Color) {}

    bool IsCloseEnough() const;
    void PlayWaterSound(bool on);
    void RotateToTarget();
    void RotateToIdle();
    bool IsCloseTrigger();

    void OnZoneEnter(Collider& other) override;
    void OnZoneStay(Collider& other) override;
    void OnZoneExit(Collider& other) override;

protected:
    void OnSetup() override;
    void OnTeardown() override { PlayWaterSound(false); }
    void StopPouring();
};

/// The pot look: the child "PotWater" rises from where it starts to `m_Full` with the level.
class FillableWater : public FillWaterToGlass {
public:
    Ref<SceneObject> m_Water;
    Vector3 m_Empty{0};
    Vector3 m_Full{0};
    COMPONENT(FillableWater, FillWaterToGlass, m_Water, m_Empty, m_Full)

    void SetWaterLevel(float value) override;
    void SetColor(Color c) override;

protected:
    void OnSetup() override;
    void Validate() const override;
};

/// The glass look: the renderer of the child "PotWater" is filled from the bottom up to the level, in the liquid's
/// colour.
class FillableWaterGlass final : public FillWaterToGlass {
public:
    COMPONENT(FillableWaterGlass, FillWaterToGlass)

    void FindMaterial() override;
    void SetWaterLevel(float value) override;
    void SetColor(Color c) override;
};

/// A teapot that never runs dry: held with its spout over a pot, it fills the pot with its tea.
class TeaPot final : public GravityObject {
public:
    static constexpr float kTilt = 36;

    Color m_Color{0.55f, 0.32f, 0.2f, 1};
    LayerMask m_MaskWater = LayerMask::Default();
    Ref<ParticleSystem> m_Particles;
    COMPONENT(TeaPot, GravityObject, m_Color, m_MaskWater, m_Particles)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
    void OnTeardown() override;

private:
    Ref<SceneObject> m_Pouring;
};

}  // namespace topsy
