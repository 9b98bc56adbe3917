#pragma once

#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/objects/dispensers.h"
#include "game/objects/food.h"

namespace topsy {

/// A cone with room for five scoops. Each scoop past the fifth topples off and lies at the cone's foot as a "Fallen"
/// splat. Its children "1" to "5" are the scoops, "7" the look of a toppling one; each slot's children are its
/// sprinkles.
class IceCream final : public Component {
public:
    static constexpr int kScoops = 5;
    static constexpr int kSlots = 7;

    /// The zone that scoops touch; it grows with each scoop. By default the cone's second box collider.
    Ref<BoxCollider> m_Collider;
    Asset<Template> m_FallenObject;
    int m_Count = 0;
    /// Drawn at random for sprinkles when the shaker has no colour of its own.
    std::vector<Color> m_Colors;
    COMPONENT(IceCream, Component, m_Collider, m_FallenObject, m_Count, m_Colors)

    void Init();
    /// True when the scoop was taken, onto the cone or toppling off it.
    bool AddIceCream(Color c);
    void AddSift(Color c);
    void RemoveIceCream();
    void RemoveSift();

private:
    void Validate() const override;
    void OnSetup() override;
    SceneObject& Slot(int index) const { return *m_IceCreamSift[static_cast<std::size_t>(index)].first; }
    Routine Topple(Ref<SceneObject> scoop);

    bool m_Initialized = false;
    std::vector<std::pair<Ref<SceneObject>, std::vector<Ref<SceneObject>>>> m_IceCreamSift;
};

/// Marks a flavour tub; its flavour is the ObjectColor of the same object.
class IceCreamPot final : public Component {
public:
    COMPONENT(IceCreamPot, Component)
};

/// The scoop: held over a tub for a moment it fills with that flavour, and touching a cone it puts the scoop on.
class IceCreamPicker final : public GravityObject {
public:
    static constexpr float kPickSeconds = 0.6f;
    static constexpr float kFastSpeed = 100;
    static constexpr float kSlowSpeed = 0.5f;

    float m_Speed = kFastSpeed;
    bool m_Picked = false;
    float m_TimerCollider = 1;
    Ref<Animator> m_Animator;
    Ref<SpriteRenderer> m_IceSprite;
    COMPONENT(IceCreamPicker, GravityObject, m_Speed, m_Picked, m_TimerCollider, m_Animator, m_IceSprite)

    void ActionStay(Vector3 mousePosition) override;
    void ProcessMovement(Vector3 mousePosition) override;
    void OnZoneEnter(Collider& other) override;
    void OnZoneStay(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    Ref<IceCreamPot> GetNearestIce();
    void SetColor(Color c);

protected:
    void OnSetup() override;

private:
    Routine DecreaseSpeed();

    /// The tubs it overlaps, with the seconds spent over each.
    std::vector<std::pair<Ref<IceCreamPot>, float>> m_Triggers;
};

/// The cone display: the cone left behind is always an empty one.
class IceCreamInstanceCreator final : public ObjectInstanceCreator {
public:
    COMPONENT(IceCreamInstanceCreator, ObjectInstanceCreator)

    Ref<SceneObject> CreateInstance() override;
};

/// The sprinkle shaker: held over a cone it sprinkles its scoops, once a cone.
class Sift final : public Tomato {
public:
    bool m_SiftAdded = false;
    Ref<IceCream> m_LastHit;
    /// All clear: each sprinkle takes a colour of the cone's own.
    Color m_Color{0, 0, 0, 0};
    LayerMask m_MaskWater = LayerMask::Default();
    COMPONENT(Sift, Tomato, m_SiftAdded, m_LastHit, m_Color, m_MaskWater)

    void ActionStay(Vector3 mousePosition) override;
};

}  // namespace topsy
