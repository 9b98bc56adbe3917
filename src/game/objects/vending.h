#pragma once

#include <string>
#include <vector>

#include "engine/render/particles.h"
#include "engine/scene/instantiate.h"
#include "game/core/objects/gravity_object.h"

namespace topsy {

/// The drinks vending machine's column of three: a tap drops the front drink onto the tray, moves the others up and
/// puts a fresh one at the back. It sits on a child of the machine.
class DrinkBoxGroup final : public InteractableObject {
public:
    static constexpr float kDispenseSeconds = 0.8f;
    static constexpr float kShiftSeconds = 0.3f;
    static constexpr float kPickReach = 5;

    SoundType m_Sound = SoundType::DrinkMashine;
    /// Front first.
    std::vector<Ref<SceneObject>> m_Drinks;
    Ref<SceneObject> m_DrinkReference;
    bool m_CanCreate = true;
    Ref<SceneObject> m_DropTarget;
    float m_RandomHeight = 0.08f;
    float m_RandomWidth = 0.15f;
    Ref<SceneObject> m_Particle1;
    Ref<SceneObject> m_Particle2;
    /// The front, middle and back places, within the column.
    Vector3 v1{0};
    Vector3 v2{0};
    Vector3 v3{0};
    COMPONENT(DrinkBoxGroup, InteractableObject, m_Sound, m_Drinks, m_DrinkReference, m_CanCreate, m_DropTarget,
              m_RandomHeight, m_RandomWidth, m_Particle1, m_Particle2, v1, v2, v3)

    void ActionClick(Vector3 mousePosition) override;
    Vector3 GetRandomOffset() const;

protected:
    void Validate() const override;
    void OnSetup() override;

private:
    Routine Animate();
    Routine AnimateParticles();
    void CreateDrink();
    void AnimateFalling(GravityObject& g);
    void Landed(Ref<GravityObject> drink, float distance);
    void Taken(Ref<GravityObject> drink, float distance);
};

/// One rule of the food exchanger: the food it takes, by its picture, and what it gives back, in turn.
struct ChangableObject {
    std::string Name;
    Asset<Sprite> m_Input;
    std::vector<Asset<Template>> m_Outputs;
    int m_Index = 0;
    RECORD(Name, m_Input, m_Outputs, m_Index)

    bool IsInputEqual(const SceneObject& food) const;
    /// The next output, round and round.
    Asset<Template> GetOutput();
};

/// Swallows a food let go into it and, after its show, gives back another thing chosen by its rules.
class FoodExchanger final : public InteractableObject {
public:
    static constexpr float kReach = 5;
    static constexpr float kSwallowSeconds = 0.3f;
    static constexpr float kWorkSeconds = 2.4f;
    static constexpr float kServeSeconds = 0.3f;

    SoundType m_Sound = SoundType::FoodExchanger;
    Ref<ParticleSystem> m_ParticleTop;
    Ref<ParticleSystem> m_Particles;
    std::vector<ChangableObject> m_Changables;
    Asset<Template> m_CreateObject;
    Ref<SceneObject> m_CurrentTargetObject;
    Ref<SceneObject> m_DestroyPosition;
    Ref<SceneObject> m_CreatePosition;
    bool m_CanChange = true;
    COMPONENT(FoodExchanger, InteractableObject, m_Sound, m_ParticleTop, m_Particles, m_Changables, m_CreateObject,
              m_CurrentTargetObject, m_DestroyPosition, m_CreatePosition, m_CanChange)

    void ActionClick(Vector3 mousePosition) override;
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

protected:
    void Validate() const override;
    void OnSetup() override;

private:
    static bool IsExchangeable(const SceneObject& thing);
    void Released(Ref<SceneObject> food);
    Routine Exchange(Ref<SceneObject> food);
    void AnimateMashine();
    void CreateObject();
    Routine AnimateParticle();
};

/// Serves one portion a tap, and the next only once that one has been taken.
class SweetsBox final : public InteractableObject {
public:
    static constexpr float kPickReach = 1;

    bool m_CanCreate = true;
    Ref<SceneObject> m_SweetsReference;
    COMPONENT(SweetsBox, InteractableObject, m_CanCreate, m_SweetsReference)

    void ActionClick(Vector3 mousePosition) override;

protected:
    void Validate() const override;
    void OnSetup() override;
    void OnFrame() override;

private:
    void CreateSweets();
    void Taken(Ref<SceneObject> portion);

    Ref<SceneObject> m_Portion;
};

}  // namespace topsy
