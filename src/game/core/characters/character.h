#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tasks/routine.h"
#include "game/core/characters/expression.h"
#include "game/core/links.h"
#include "game/core/objects/inertable_object.h"

namespace topsy {

class CharacterTrigger;
struct ClothesParameter;

/// Object layers that a character switches: its own parts at rest, all of it while carried, and what it wears.
inline constexpr int kCharacterLayer = 14;
inline constexpr int kCarriedLayer = 21;
inline constexpr int kWornLayer = 22;

/// A figure that the child carries about, dresses and hands things to. Its rig has fixed names (see the body
/// template): limbs and torso that clothes re-skin, a trigger on each hand and on the body, a face with a mouth that
/// makes expressions and eyes that blink.
class Character final : public InertableObject, public CharacterLink {
public:
    /// It stands in the strip; the strip sets and clears it.
    bool m_InGUI = false;
    /// During this drag it follows the finger through the building's camera.
    bool m_MovedToGame = false;
    Ref<SceneObject> m_LowerPart;
    Ref<SceneObject> m_UpperPart;
    bool m_SlidingShoes = false;
    /// The weight of the animator's drag layer.
    float m_DragLayerWeight = 0;
    /// The eased drag power that the animator shows: x across, y up.
    Vector2 m_AnimationDragPower{0};
    /// The animator bool that a seat or a held thing switched on, and its value.
    std::string m_AnimationStateName;
    bool m_AnimationStateValue = false;
    std::vector<Asset<Sprite>> m_MouthSprites;
    /// One list of voices for each expression, in the order of ExpressionType.
    std::vector<SoundList> m_EmotionSound;
    /// A seat or a held thing keeps it in its pose.
    bool m_LockedAnimation = false;
    ExpressionType m_CurrentEmotion = ExpressionType::Neutral;
    Asset<AudioClip> m_SingingVoice;
    int m_SinginAnimationIndex = 0;
    int m_JumpinAnimationIndex = 0;
    /// Which of the four idles it plays; drawn at the start.
    int m_IdleIndex = 0;
    bool m_HasFullBody = false;
    /// Indices into the clothes manager's records; -1 for none. A scene may set them to dress it from the start.
    int m_ClothesUpperID = -1;
    int m_ClothesLowerID = -1;
    /// The logo shown on the top; -1 for none.
    int m_LastLogosID = -1;
    COMPONENT(Character, InertableObject, m_InGUI, m_MovedToGame, m_LowerPart, m_UpperPart, m_SlidingShoes,
              m_DragLayerWeight, m_AnimationDragPower, m_AnimationStateName, m_AnimationStateValue, m_MouthSprites,
              m_EmotionSound, m_LockedAnimation, m_CurrentEmotion, m_SingingVoice, m_SinginAnimationIndex,
              m_JumpinAnimationIndex, m_IdleIndex, m_HasFullBody, m_ClothesUpperID, m_ClothesLowerID, m_LastLogosID)
    MESSAGES(DisableMouthParticles, JumpSound)

    static constexpr int kIdleLayer = 1;
    static constexpr int kDragLayer = 3;
    static constexpr std::size_t kDragSamples = 10;
    static constexpr float kExpressionDelay = 0.3f;

    // The parts, found at the start by their paths in the rig.
    Ref<Animator> m_Animator;
    Ref<SceneObject> m_BodySkin;
    Ref<SceneObject> m_LegRightSprite1, m_LegRightSprite2, m_LegLeftSprite1, m_LegLeftSprite2;
    Ref<SceneObject> m_ArmRightSprite1, m_ArmRightSprite2, m_ArmLeftSprite1, m_ArmLeftSprite2;
    Ref<SceneObject> m_BodySprite, m_BodySprite2;
    Ref<SceneObject> m_Skirt, m_SkirtBone;
    Ref<CharacterTrigger> m_RightTrigger, m_LeftTrigger, m_BodyTrigger;
    Ref<SceneObject> m_Logos;
    Ref<ParticleSystem> m_MouthParticle;
    Ref<Animator> m_EmotionsPlayer;
    /// The voice that sounds now.
    Ref<SceneObject> m_AudioSource;
    /// Worn things that were in their own layer when the carry began.
    std::vector<Ref<SceneObject>> m_MountObjects;

    bool IsInStrip() const override { return m_InGUI; }

    // Body and carrying.
    void ActionDown(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void SetAnimatorState(const std::string& name, bool value);
    void RecalculateAnimator(bool force);
    /// Lets fall whatever the body and the hands hold.
    void ReleaseObjectsFromHands();
    static void AddDragSpeed(float value, std::vector<float>& window);
    static void FillDragSpeed(float value, std::vector<float>& window);
    static float GetAvarageDragPower(const std::vector<float>& window);
    /// Not when it is let go over something that would take it.
    bool CanSlide();
    void SetLayerRecursively(SceneObject& obj, int newLayer);
    void SetParentForChildren();
    /// Eases the drag layer to `weight`, in place of any such easing under way.
    void MoveToLayerWeight(float weight);
    void ProcessDragging();
    const std::vector<float>& HorizontalValues() const { return m_HorizontalValues; }

    // Expressions.
    /// Shows after a short moment.
    void PlayFacialExpression(ExpressionType type, Color c);
    void PlayFacialExpressionFast(ExpressionType type, Color c);
    void StopSound();
    bool IsPlayingSound() const { return static_cast<bool>(m_AudioSource); }
    void CloseEyesOneTime();
    void CloseEyes();
    void OpenEyes();
    /// A clear colour keeps the crumbs' colour.
    void EnableMouthParticles(Color c);
    void DisableMouthParticles();
    void JumpSound(int index);

    // Clothes.
    /// Dresses the body in the ids that the scene gave.
    void ApplyClothes();
    void ApplyClothes(Ref<SceneObject> c, const ClothesParameter& cp);
    void ApplyUpper(Ref<SceneObject> c, const ClothesParameter& cp);
    void ApplyLower(Ref<SceneObject> c, const ClothesParameter& cp);
    void RemoveUpper();
    void RemoveLower();
    void TweenClothesDown(SceneObject& g, Vector3 offset);
    void ApplyLogo(const ClothesParameter& cp, int index);

protected:
    void OnSetup() override;
    void OnEnabled() override;

private:
    void FindParts();
    void RestoreAnimator();
    void RemoveGarment(Ref<SceneObject>& part);
    Ref<Camera> StripCamera() const;
    Routine LateStart();
    Routine EaseLayerWeight(float weight);
    Routine DelayedExpression(ExpressionType type, Color c);
    Routine ResetExpressionState(float delay);
    Routine EatParticles(Color c);
    Routine EyesOneTime();
    Asset<AudioClip> NextVoice(ExpressionType type);
    void StartVoice(const Asset<AudioClip>& clip);
    void PlayMouth(ExpressionType type);

    std::vector<float> m_HorizontalValues;
    std::vector<float> m_VertivalValues;
    RoutineHandle layerEasing_;
    bool setUp_ = false;
};

/// The mouth of a character, whose animations change its picture.
class CharacterMouth final : public Component {
public:
    Ref<SpriteRenderer> m_Renderer;
    Ref<Character> m_Character;
    COMPONENT(CharacterMouth, Component, m_Renderer, m_Character)
    MESSAGES(SetMouthSprite)

    void SetMouthSprite(int ID);

private:
    void OnSetup() override;
};

}  // namespace topsy
