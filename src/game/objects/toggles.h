#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/objects/snapper.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

// Things that answer a tap by switching between two states, and a few that answer it once.

/// A door, or a pair, that swings open or shut at each press.
class ToggleDoors final : public InteractableObject {
public:
    /// The pose when swung, in degrees; the other is no turn at all.
    Vector3 m_OpenRotation{0};
    bool m_IsOpened = true;
    Ref<TweenRotation> m_OpenTween;
    COMPONENT(ToggleDoors, InteractableObject, m_OpenRotation, m_IsOpened, m_OpenTween)

    /// Answers the press itself, so that the release that follows is no tap.
    void ActionDown(Vector3 mousePosition) override;
    void ToggleDoor(bool open);

protected:
    void OnSetup() override;
};

/// A switch that shows or hides its light.
class ToggleLamp final : public InteractableObject {
public:
    bool m_Enabled = false;
    Ref<SceneObject> m_Target;
    COMPONENT(ToggleLamp, InteractableObject, m_Enabled, m_Target)

    void ActionClick(Vector3 mousePosition) override;
};

/// Slides out to `m_OpenPosition` and back. Its child "HoldParent" holds what lies inside, shown while it is out.
class Drawer final : public InteractableObject {
public:
    Asset<AudioClip> m_OpenSound;
    Asset<AudioClip> m_CloseSound;
    Ref<AudioSource> m_Source;
    bool m_IsOpened = false;
    /// Within its parent.
    Vector3 m_OpenPosition{0};
    Vector3 m_StartPosition{0};
    Ref<TweenLocalPosition> m_DrawerTween;
    COMPONENT(Drawer, InteractableObject, m_OpenSound, m_CloseSound, m_Source, m_IsOpened, m_OpenPosition,
              m_StartPosition, m_DrawerTween)

    void ActionClick(Vector3 mousePosition) override;
    void ToggleDrawer(bool open);

protected:
    void OnSetup() override;

private:
    Ref<SceneObject> Contents();
};

/// Gathers to `m_ShrinkedScale` and spreads again. While gathered, `m_GroundCollider` lets things stand behind.
class Curtains final : public InteractableObject {
public:
    Asset<AudioClip> m_OpenSound;
    Asset<AudioClip> m_CloseSound;
    Ref<AudioSource> m_Source;
    bool m_IsShrinked = false;
    Ref<TweenScale> m_Tween;
    Vector3 m_ShrinkedScale{0.2f, 1, 1};
    Ref<SceneObject> m_GroundCollider;
    COMPONENT(Curtains, InteractableObject, m_OpenSound, m_CloseSound, m_Source, m_IsShrinked, m_Tween, m_ShrinkedScale,
              m_GroundCollider)

    void ActionClick(Vector3 mousePosition) override;
    void ToggleScale(bool shrinked);

protected:
    void OnSetup() override;
};

/// A van whose back doors, the child "BackDoors", swing up when the van or the doors are touched. While they are
/// open, the load floor "Collider" holds things.
class CarBackdoors final : public InteractableObject {
public:
    Asset<AudioClip> m_OpenSound;
    Asset<AudioClip> m_CloseSound;
    Ref<AudioSource> m_Source;
    bool m_IsOpened = false;
    Ref<TweenRotation> m_OpenTween;
    Ref<Collider> m_Collider;
    COMPONENT(CarBackdoors, InteractableObject, m_OpenSound, m_CloseSound, m_Source, m_IsOpened, m_OpenTween,
              m_Collider)

    /// The shut pose of the doors, turned up about x. Not a half turn, so that the tween takes the way up.
    static constexpr Vector3 kShutAngles{-179, 0, 0};

    void ActionClick(Vector3 mousePosition) override;
    void ToggleDoors(bool open);

protected:
    void OnSetup() override;

private:
    void Flip();
};

/// A ball whose light spins, coloured, while it is on; it starts off.
class DiscoBallClick final : public InteractableObject {
public:
    Color m_EnabledColor = Color::White();
    Color m_DisabledColor{0.5f, 0.5f, 0.5f, 1};
    bool m_Enabled = false;
    /// Carries a Rotate and a renderer; its children are the spots, shown while on.
    Ref<SceneObject> m_Light;
    COMPONENT(DiscoBallClick, InteractableObject, m_EnabledColor, m_DisabledColor, m_Enabled, m_Light)

    void ActionClick(Vector3 mousePosition) override;
    void ToggleSound(bool withsound);

protected:
    void OnSetup() override;
};

/// A stage light: its beam, the first child of `m_Light`, shows and sweeps with the light's rotation tween.
class LightsClick final : public InteractableObject {
public:
    Ref<SceneObject> m_Ray;
    Ref<SceneObject> m_Light;
    COMPONENT(LightsClick, InteractableObject, m_Ray, m_Light)

    void ActionClick(Vector3 mousePosition) override;
    void ToggleLight(bool withsound);

protected:
    void OnSetup() override;
};

/// Shows `m_Target` afresh at each tap, so that whatever it does when shown plays again; with a time, hides it after.
class EnableObjectOnClick final : public InteractableObject {
public:
    Ref<SceneObject> m_Target;
    /// Seconds of game time; 0 leaves it shown.
    float m_DeactivateTime = 0;
    COMPONENT(EnableObjectOnClick, InteractableObject, m_Target, m_DeactivateTime)

    void ActionClick(Vector3 mousePosition) override;

private:
    Routine DeactivateObject();
};

/// Plays the object's first tween again from its start at each tap.
class EnableTweenOnClick final : public InteractableObject {
public:
    COMPONENT(EnableTweenOnClick, InteractableObject)

    void ActionClick(Vector3 mousePosition) override;
};

/// Shows another picture for a moment after a tap.
class SwitchSpriteOnClick final : public InteractableObject {
public:
    Ref<SpriteRenderer> m_Renderer;
    Asset<Sprite> m_IdleSprite;
    Asset<Sprite> m_ClickedSprite;
    /// 0 keeps the clicked picture.
    float m_DeactivateTime = 0;
    COMPONENT(SwitchSpriteOnClick, InteractableObject, m_Renderer, m_IdleSprite, m_ClickedSprite, m_DeactivateTime)

    void ActionClick(Vector3 mousePosition) override;

protected:
    void OnSetup() override;

private:
    Routine ResetSprite();
};

/// A touch area that stands for touchable parts of its parent: whatever reaches it is handed to them, in order.
class ChildCollider final : public InteractableObject {
public:
    /// By default every touchable component of the parent.
    std::vector<Ref<InteractableObject>> m_Parent;
    COMPONENT(ChildCollider, InteractableObject, m_Parent)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionClick(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
};

/// A flag in a stand: picked, it leaves the stand for its floor.
class FlagSnapper final : public Snapper {
public:
    COMPONENT(FlagSnapper, Snapper)

    void ActionDown(Vector3 mousePosition) override;
};

}  // namespace topsy
