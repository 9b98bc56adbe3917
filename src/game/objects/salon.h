#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "game/core/characters/mounts.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

class Character;
class HatTrigger;

// The salon changes hair and beards. A head's "Hair" holds one child for each style, one of them shown; styles whose
// names hold "Afro" are the afros, which only the hood gives.

/// The path of a character's hairstyles in its rig.
inline constexpr std::string_view kHairPath = "Body1/Spine1/Spine2/Spine3/Head 1/Hair";
bool IsAfro(const SceneObject& style);
/// Gives the style and its direct parts the colour.
void TintStyle(SceneObject& style, Color color);

class ChairDryer;

/// The hood over the dryer chair: tapped, it comes down, blows a while over whoever sits there and leaves them with
/// an afro in the colour of their hair, then rises.
class HairDryer final : public InteractableObject {
public:
    /// Goes round the afros of a head, one further for each afro made.
    int index = 0;
    SoundType m_Sound = SoundType::None;
    ExpressionType m_Emotion = ExpressionType::Neutral;
    bool m_IsRaised = true;
    Vector3 m_RaisedPosition{0};
    Vector3 m_LoweredPosition{0};
    Ref<TweenLocalPosition> m_Tween;
    Ref<ChairDryer> m_Chair;
    Ref<ParticleSystem> m_Particle;
    Ref<ParticleSystem> m_Particle2;
    bool makingAfro = false;
    COMPONENT(HairDryer, InteractableObject, index, m_Sound, m_Emotion, m_IsRaised, m_RaisedPosition, m_LoweredPosition,
              m_Tween, m_Chair, m_Particle, m_Particle2, makingAfro)

    static constexpr float kBlowSeconds = 1.5f;

    void ActionClick(Vector3 mousePosition) override;
    void TogglePosition(bool raised, bool afterAfro);
    /// Puts the next afro on the head's styles, in the colour of the one shown. A head without an afro is left as it
    /// is.
    void GiveAfro(SceneObject& hair);

protected:
    void OnSetup() override;

private:
    Routine MakeAfro();
    void Blow(bool on);
};

/// The chair under the hood.
class ChairDryer final : public AnimationSnapper {
public:
    Ref<Character> m_Character;
    COMPONENT(ChairDryer, AnimationSnapper, m_Character)

    void OnSnapped(SceneObject& g) override;
    void OnReleased(SceneObject& g) override;
};

/// Scissors held at a head cut its hair to the next style.
class Scizors final : public InteractableObject {
public:
    bool m_SecondHair = false;
    Ref<AudioSource> m_Source;
    Ref<AudioSource> m_Source2;
    Ref<ParticleSystem> m_Particle;
    ExpressionType m_Emotion = ExpressionType::Neutral;
    Ref<TweenRotation> m_TweenRotation;
    float m_Timer = 0;
    Ref<HatTrigger> m_Trigger;
    COMPONENT(Scizors, InteractableObject, m_SecondHair, m_Source, m_Source2, m_Particle, m_Emotion, m_TweenRotation,
              m_Timer, m_Trigger)

    static constexpr float kFirstCutSeconds = 1.5f;
    static constexpr float kNextCutSeconds = 3.5f;

    void ActionDown(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void OnZoneEnter(Collider& c) override;
    void OnZoneExit(Collider& c) override;
    void CreateEffect();
    /// Shows the style after the one shown, skipping afros. The shown one stays when there is no other.
    static void CutToNextStyle(SceneObject& hair);

protected:
    void OnSetup() override;

private:
    Routine ChangeHair();
};

/// The shaver: held above a head it shaves the hair off, below it the beard, which goes to the beard shelves.
class Shaver final : public InteractableObject {
public:
    ExpressionType m_Emotion = ExpressionType::Neutral;
    Ref<ParticleSystem> m_Particle;
    Ref<TweenLocalPosition> m_Tween;
    Ref<AudioSource> m_Audio;
    Ref<AudioSource> m_AudioShave;
    /// 0 none, 1 the hair above the head, 2 the beard below it.
    int isShaving = 0;
    float shaveTime = 0;
    bool shaving = false;
    Ref<SceneObject> tempRef;
    Ref<SceneObject> tempBeardRef;
    COMPONENT(Shaver, InteractableObject, m_Emotion, m_Particle, m_Tween, m_Audio, m_AudioShave, isShaving, shaveTime,
              shaving, tempRef, tempBeardRef)
    MESSAGES(removeHair)

    static constexpr float kShaveSeconds = 1.2f;
    static constexpr float kRemoveSeconds = 1;

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void OnZoneStay(Collider& c) override;
    void OnZoneExit(Collider& c) override;
    void removeHair();

protected:
    void OnSetup() override;

private:
    void Buzz(bool on);
    /// True once the shaver has been in zone `zone` long enough.
    bool Held(int zone);
    Ref<SceneObject> HairParticles(SceneObject& head, Vector3 at);
};

/// A moustache shelf, and whether a beard fills it.
struct BeardPlace {
    Ref<SceneObject> m_Shelf;
    bool m_Busy = true;
    RECORD(m_Shelf, m_Busy)
};

/// The rack of seven moustache shelves that shaved beards go to.
class BeardShelves final : public Component {
public:
    /// Shelves 1 to 7 in order; those with a beard start busy.
    std::vector<BeardPlace> m_Positions;
    /// Beards that wait, hidden, for a free shelf; the oldest first.
    std::vector<Ref<SceneObject>> m_Beards;
    COMPONENT(BeardShelves, Component, m_Positions, m_Beards)

    static constexpr int kShelves = 7;

    void AddBeard(Ref<SceneObject> beard);
    bool AddBeardToShelf(Ref<SceneObject> beard);
    void SetShelfBusy(const SceneObject& shelf, bool isBusy);
    bool IsBusy(const SceneObject& shelf) const;

protected:
    void OnBuilt() override;
};

/// A shelf's zone: a beard let go there stays, and one taken from it frees it.
class BeardShelf final : public Component {
public:
    Ref<BeardShelves> m_ShelvesController;
    Ref<SceneObject> currentBeard;
    COMPONENT(BeardShelf, Component, m_ShelvesController, currentBeard)

    void OnZoneEnter(Collider& c) override;
    void OnZoneExit(Collider& c) override;
};

}  // namespace topsy
