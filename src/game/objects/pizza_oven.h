#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "game/core/objects/holding_object.h"
#include "game/core/objects/snapper.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

class RollingPin;

/// A lump of dough, taken from its display, that a rolling pin turns into a pizza base.
class Dough final : public Component {
public:
    static constexpr float kRollSeconds = 1.3f;
    static constexpr float kStroke = 0.05f;

    /// Toppings on it.
    int m_ProductCount = 0;
    bool m_Rolled = false;
    Ref<RollingPin> m_Pin;
    /// Where the pin was when its movement was last counted.
    Vector3 m_LastPosition{0};
    float m_Timer = 0;
    COMPONENT(Dough, Component, m_ProductCount, m_Rolled, m_Pin, m_LastPosition, m_Timer)

    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

private:
    void Validate() const override;
    void OnFrame() override;
    bool CanRoll() const;
    void Roll();
};

/// The rolling pin. Its child "Particle" dusts flour while it rolls.
class RollingPin final : public GravityObject {
public:
    Ref<ParticleSystem> m_Particle;
    COMPONENT(RollingPin, GravityObject, m_Particle)

    void ActionUp(Vector3 mousePosition) override;
    void Dust(bool on) const;

protected:
    void OnSetup() override;
};

/// A topping that goes only onto a rolled base, inside its oval, each a little nearer than the last.
class PizzaPart final : public MountOnly {
public:
    /// The radius of the oval's height on the base, in the base's units; it is 1.3 times as wide.
    float m_Reach = 1.6f;
    COMPONENT(PizzaPart, MountOnly, m_Reach)

    bool CanAddToTarget(SceneObject& g) override;
    void SetClosestTarget() override;
    void ApplyMountVisual(bool withSound) override;
};

/// The fire of a wood oven: logs let go on it make it blaze, and it dies down again over time.
class FlameResizer final : public Component {
public:
    static constexpr float kLogReach = 5;

    float m_Timer = 5;
    /// The strength: 0.1 when lit, then from 0.2 to 1.4.
    float m_Multiplier = 0.1f;
    std::vector<float> m_InitMinValue;
    std::vector<float> m_InitMaxValue;
    std::vector<Ref<TweenScale>> m_Tweens;
    /// Crackles louder as the fire grows, when there is one.
    Ref<AudioSource> m_Audio;
    COMPONENT(FlameResizer, Component, m_Timer, m_Multiplier, m_InitMinValue, m_InitMaxValue, m_Tweens, m_Audio)

    void AppleFlamesSize();
    void IncreaseFlames();
    void DecreaseFlames();
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

private:
    void OnSetup() override;
    void OnFrame() override;
};

/// The oven's rack: while the fire is strong it bakes what it holds, with steam and a sound.
class PicaBake final : public Component {
public:
    /// A baked crust.
    static constexpr Color kBaked{0.96f, 0.72f, 0.42f, 1};

    Ref<FlameResizer> m_Flames;
    Ref<SnapperHolder> m_Snapper;
    Ref<ParticleSystem> m_Particle;
    Ref<AudioSource> m_Audio;
    COMPONENT(PicaBake, Component, m_Flames, m_Snapper, m_Particle, m_Audio)

    void Enable(bool on);

private:
    void Validate() const override;
    void OnSetup() override;
    void OnFrame() override;
};

/// An oven for burgers and fries: whatever food lies in it is cooked, with smoke and a sizzle while anything does.
class HamburgerOven final : public Component {
public:
    Ref<ParticleSystem> m_Particle;
    Ref<AudioSource> m_Audio;
    std::vector<Ref<SceneObject>> m_Hamburgers;
    COMPONENT(HamburgerOven, Component, m_Particle, m_Audio, m_Hamburgers)

    void Enable(bool on);
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

private:
    void OnSetup() override { Enable(false); }
    void OnFrame() override;
    static bool IsFood(const SceneObject& thing);
};

}  // namespace topsy
