#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "game/core/objects/interactable_object.h"

namespace topsy {

/// The colour that a food lends to what it touches: crumbs at a mouth, a tub, a juice.
class ObjectColor final : public Component {
public:
    Color m_Color = Color::White();
    COMPONENT(ObjectColor, Component, m_Color)
};

/// What the register asks for the thing.
class PriceObject final : public Component {
public:
    float m_Price = 1.99f;
    COMPONENT(PriceObject, Component, m_Price)
};

/// An upright box round the object, in world units, from which places on the ground are drawn.
class RandomGroundPosition final : public Component {
public:
    /// From the object's world position to the middle of the box.
    Vector3 m_Center{0};
    float m_Height = 0.5f;
    float m_Width = 0;
    COMPONENT(RandomGroundPosition, Component, m_Center, m_Height, m_Width)

    float GetRandomHeight() const;
    /// Never above `hitpointY`, when that is lower than the top of the box.
    float GetRandomHeight(float hitpointY) const;
    float GetRandomWidth() const;
};

/// Takes a pose while it is pressed, and with `m_RotateBack` goes back to its own when it is let go where nothing
/// takes it.
class RotateOnDown final : public InteractableObject {
public:
    /// Its own pose, in degrees, kept at the start.
    Vector3 m_InitRotation{0};
    bool m_RotateBack = false;
    /// The pose while pressed.
    Vector3 m_Rotation{0};
    COMPONENT(RotateOnDown, InteractableObject, m_InitRotation, m_RotateBack, m_Rotation)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
};

/// Lies in a pose of its own on every landing, such as a puck flat on the ice; with `m_RotateBack` it takes its first
/// pose again when it is picked up. It needs a GravityObject beside it.
class RotateOnGround : public InteractableObject {
public:
    Vector3 m_InitRotation{0};
    bool m_RotateBack = false;
    /// The pose on landing, in the world's angles.
    Vector3 m_Rotation{0};
    COMPONENT(RotateOnGround, InteractableObject, m_InitRotation, m_RotateBack, m_Rotation)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    virtual void Rotate();
    virtual void RotateBack();

protected:
    void OnSetup() override;
};

/// Sounds its own clip at every press, even when the press does nothing else.
class SoundDownObject final : public InteractableObject {
public:
    Ref<AudioSource> m_Source;
    COMPONENT(SoundDownObject, InteractableObject, m_Source)

    void ActionDown(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
};

/// Sounds its own clip after a tap, not after a long press.
class SoundObject : public InteractableObject {
public:
    Ref<AudioSource> m_Source;
    COMPONENT(SoundObject, InteractableObject, m_Source)

    void ActionClick(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
};

/// A picture that changes with the language: before its first frame it gives the object a localized sprite with its
/// pairs, in order, and has it show the one for the current language.
class SpriteToLocalize final : public Component {
public:
    /// Paired by index with `m_Sprites`.
    std::vector<std::string> m_Languages;
    std::vector<Asset<Sprite>> m_Sprites;
    COMPONENT(SpriteToLocalize, Component, m_Languages, m_Sprites)

private:
    void OnSetup() override;
};

/// Shows the translation of `m_Key` on the object's GUI text, through a localized text that it adds before the first
/// frame.
class TextToLocalize final : public Component {
public:
    std::string m_Key;
    COMPONENT(TextToLocalize, Component, m_Key)

private:
    void OnSetup() override;
};

}  // namespace topsy
