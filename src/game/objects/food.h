#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "game/core/objects/gravity_object.h"
#include "game/core/objects/snapper.h"

namespace topsy {

/// Swallows whatever recyclable thing is let go over it.
class RecyclingBin final : public InteractableObject {
public:
    static constexpr float kReach = 1;

    Ref<SceneObject> m_InMashinePosition;
    Ref<SceneObject> m_PreInMashinePosition;
    COMPONENT(RecyclingBin, InteractableObject, m_InMashinePosition, m_PreInMashinePosition)

    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    void PreMoveToMashine(SceneObject& g);
    void MoveToMashine();

protected:
    void Validate() const override;
    void OnSetup() override;

private:
    ActionsByThing<GravityObject> m_LetGoActions;
};

/// A pourer that tilts and streams from its child "Particle" while it is held: sauce, sprinkles.
class Tomato : public GravityObject {
public:
    float m_Angle = 35;
    Ref<ParticleSystem> m_Particles;
    COMPONENT(Tomato, GravityObject, m_Angle, m_Particles)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
};

/// A bag of chips that sizzles when it lands in oil.
class PotatoBag final : public GravityObject {
public:
    COMPONENT(PotatoBag, GravityObject)

    void DropSound() override;
};

/// A holder that keeps what is put in it: the snapped thing can no longer be touched.
class PotatoSnapper final : public SnapperHolder {
public:
    COMPONENT(PotatoSnapper, SnapperHolder)

    void OnSnapped(SceneObject& g) override;
};

/// A sushi rice base that takes one topping, shown by its child of that name.
class Rice final : public Component {
public:
    static constexpr float kReach = 1;

    COMPONENT(Rice, Component)

    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    void ActivateObject(GravityObject& go, std::string_view trigger, std::string_view topping);
};

/// A plate that carries the small things that land on it.
class Plate final : public GravityObject {
public:
    float m_MaxWidth = 0.55f;
    bool m_CheckHeight = false;
    COMPONENT(Plate, GravityObject, m_MaxWidth, m_CheckHeight)

    bool CanFitInOnPlate(GravityObject& g) const;
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

private:
    void Landed(Ref<GravityObject> g);
};

/// A broom that sweeps spilled food away, a fifth at a stroke, with a swish that follows its speed.
class Broom final : public InteractableObject {
public:
    float m_Volume = 0;
    Vector3 m_LastPosition{0};
    Ref<AudioSource> m_AudioSource;
    COMPONENT(Broom, InteractableObject, m_Volume, m_LastPosition, m_AudioSource)

    void OnZoneEnter(Collider& other) override;
    void ActionDown(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
};

}  // namespace topsy
