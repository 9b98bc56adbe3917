#pragma once

#include <string>

#include "game/core/characters/expression.h"
#include "game/core/characters/mount_type.h"
#include "game/core/links.h"
#include "game/core/objects/gravity_object.h"
#include "game/core/objects/snapper.h"

namespace topsy {

class Character;
class CharacterTrigger;

/// A thing that a character wears or holds: it falls and is carried like any other, and hangs on a character's
/// trigger of its kind when it is let go there, posed by its kind.
class MountRefactor : public GravityObject, public MountLink {
public:
    /// Shown 0.3 s after it is put on; Neutral shows none.
    ExpressionType m_Emotion = ExpressionType::Neutral;
    /// It comes off without force. One that does not also has no colliders while it is on.
    bool m_CanUnmount = true;
    bool m_HasMountSound = false;
    SoundType m_SoundType = SoundType::WearClothes;
    MountType m_Type = MountType::Hat;
    bool m_IsMounted = false;
    /// The trigger it was last posed for.
    Ref<CharacterTrigger> m_Trigger;
    /// Its pose on the trigger, the rotation in degrees.
    Vector3 m_Position{0};
    Vector3 m_Rotation{0};
    Vector3 m_Scale{1};
    /// Its rotation and scale in the scene, given back when it comes off.
    Vector3 m_InitRotation{0};
    Vector3 m_InitScale{1};
    COMPONENT(MountRefactor, GravityObject, m_Emotion, m_CanUnmount, m_HasMountSound, m_SoundType, m_Type, m_IsMounted,
              m_Trigger, m_Position, m_Rotation, m_Scale, m_InitRotation, m_InitScale)

    bool IsMounted() const override { return m_IsMounted; }

    virtual void SetParent(SceneObject* t);
    virtual void ResetVisual(CharacterTrigger* ct);
    virtual void ApplyMountVisual(CharacterTrigger& ct);
    virtual void MountSound();
    /// As the mount visual, but turned about y: for a thing seen from behind.
    virtual void ApplyReversedMountVisual(CharacterTrigger& ct);
    void EnableColliders(bool value);
    /// What it switched on in its character, switched off again when it is gone while worn.
    virtual void UndoOnCharacter(Character&) {}
    Character* Wearer() const;

protected:
    void OnBuilt() override;
    void OnSetup() override;
    void OnTeardown() override;
};

/// A thing that puts its character into an animator state while it is worn, and may hold it there.
class AnimatingMount : public MountRefactor {
public:
    bool m_LockingAnimation = false;
    std::string m_AnimationStateName;
    COMPONENT(AnimatingMount, MountRefactor, m_LockingAnimation, m_AnimationStateName)

    void ResetVisual(CharacterTrigger* ct) override;
    void ApplyMountVisual(CharacterTrigger& ct) override;
    void UndoOnCharacter(Character& c) override;
};

/// A thing held up in the hand, mirrored on the left one.
class ArmsUpMount : public MountRefactor {
public:
    bool m_UseMirroring = true;
    bool m_UseManualInitScale = false;
    Vector3 m_ManualInitScale{1};
    bool m_UseManualInitRotation = false;
    Vector3 m_ManualInitRotation{0};
    COMPONENT(ArmsUpMount, MountRefactor, m_UseMirroring, m_UseManualInitScale, m_ManualInitScale,
              m_UseManualInitRotation, m_ManualInitRotation)

    bool IsArmsUp() const override { return true; }
    void ApplyMountVisual(CharacterTrigger& ct) override;

protected:
    void OnSetup() override;
};

/// An arms-up thing with a pose of its own on the right hand.
class CustomArmsUpMount final : public ArmsUpMount {
public:
    Vector3 m_CPosition{0};
    Vector3 m_CRotation{0};
    Vector3 m_CScale{1};
    COMPONENT(CustomArmsUpMount, ArmsUpMount, m_CPosition, m_CRotation, m_CScale)

    void ApplyMountVisual(CharacterTrigger& ct) override;
};

/// A beard or a moustache: it hangs under the mouth, and then on the head's beard holder.
class BeardMount final : public MountRefactor {
public:
    bool m_UseManualInitScale = false;
    Vector3 m_ManualInitScale{1};
    /// The shelves that a shaver trims.
    Ref<SceneObject> m_Shelves;
    COMPONENT(BeardMount, MountRefactor, m_UseManualInitScale, m_ManualInitScale, m_Shelves)

    void SetParent(SceneObject* t) override;
    void ApplyMountVisual(CharacterTrigger& ct) override;

protected:
    void OnSetup() override;
};

/// Glasses sit at the height of the open eyes.
class GlassesMount final : public MountRefactor {
public:
    COMPONENT(GlassesMount, MountRefactor)

    void SetParent(SceneObject* t) override;
    void ApplyMountVisual(CharacterTrigger& ct) override;
};

enum class HandType { Both, Left, Right };

/// A thing that belongs in one hand whichever hand it is given to, such as a violin's bow.
class MountToOtherHand final : public AnimatingMount {
public:
    /// The hand it moved to.
    Ref<CharacterTrigger> m_OtherHand;
    /// Both keeps it on the trigger that it is let go on.
    HandType m_HandType = HandType::Both;
    COMPONENT(MountToOtherHand, AnimatingMount, m_OtherHand, m_HandType)

    void SetParent(SceneObject* t) override;
};

/// A pair of shoes, whose two shoes go onto the two feet. Sliding shoes let the character slide after a throw.
class ShoeMount final : public MountRefactor {
public:
    bool m_Initialized = false;
    Vector3 m_LeftStartPosition{0}, m_LeftStartRotation{0}, m_LeftStartScale{1};
    Vector3 m_RightStartPosition{0}, m_RightStartRotation{0}, m_RightStartScale{1};
    Vector3 m_LeftPosition{0}, m_LeftRotation{0}, m_LeftScale{1};
    Vector3 m_RightPosition{0}, m_RightRotation{0}, m_RightScale{1};
    Ref<SceneObject> m_LeftShoe;
    Ref<SceneObject> m_RightShoe;
    /// Hidden while they are worn, such as the character's own shoes.
    Ref<SceneObject> m_DeactivationObject;
    bool m_EnableSlide = false;
    Asset<AudioClip> m_SlideSound;
    /// Put on with a sound and a puff. A pair worn from the start goes on without, and puffs from then on.
    bool m_EnableParticles = true;
    COMPONENT(ShoeMount, MountRefactor, m_Initialized, m_LeftStartPosition, m_LeftStartRotation, m_LeftStartScale,
              m_RightStartPosition, m_RightStartRotation, m_RightStartScale, m_LeftPosition, m_LeftRotation,
              m_LeftScale, m_RightPosition, m_RightRotation, m_RightScale, m_LeftShoe, m_RightShoe,
              m_DeactivationObject, m_EnableSlide, m_SlideSound, m_EnableParticles)

    static constexpr float kPairScale = 3.92f;

    void Init();
    void ResetVisual(CharacterTrigger* ct) override;
    void ApplyMountVisual(CharacterTrigger& ct) override;
    void UndoOnCharacter(Character& c) override;

protected:
    void OnSetup() override;
};

/// The older kind of mount, which no trigger takes.
class Mount final : public GravityObject {
public:
    bool m_IsMounted = false;
    MountType m_Type = MountType::Hat;
    Vector3 m_Position{0};
    Vector3 m_Rotation{0};
    Vector3 m_Scale{1};
    int m_InTriggerCount = 0;
    Vector3 m_StartRotation{0};
    Vector3 m_StartScale{1};
    COMPONENT(Mount, GravityObject, m_IsMounted, m_Type, m_Position, m_Rotation, m_Scale, m_InTriggerCount,
              m_StartRotation, m_StartScale)

protected:
    void OnSetup() override;
};

/// A seat: a holder that takes a character, poses it in an animator state and may hold it there until it is picked
/// up again.
class AnimationSnapper : public SnapperHolder, public PoseHolderLink {
public:
    ExpressionType m_Emotion = ExpressionType::Neutral;
    bool m_LockAnimation = false;
    /// The animator bool of the seated pose.
    std::string m_StateName;
    /// How near it a character must be let go.
    float m_MinDistance = 1;
    COMPONENT(AnimationSnapper, SnapperHolder, m_Emotion, m_LockAnimation, m_StateName, m_MinDistance)

    void AddSnappEvent(Snapper& snapper) override;
    void SnapDelegate(Snapper& snapper, bool withSound) override;
    void MoveToHolder(SceneObject& g, Vector3 offset, bool withSound) override;
    void PlayEmotion(Character* c);
    Ref<Character> Seated() const;
    bool HoldsSomething() const override { return m_HoldingObject; }

private:
    void StandUp(Ref<Snapper> snapper);
};

}  // namespace topsy
