#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/core/callback.h"
#include "foundation/singleton.h"

namespace topsy {

/// The base of the animation helpers, which keep their clip player disabled whenever nothing moves, so that an idle
/// animation costs nothing.
class OptiAnimationBase : public AdvancedBehaviour {
public:
    COMPONENT(OptiAnimationBase, AdvancedBehaviour)
};

/// Something to do when a two-state animation passes a mark of its progress.
class OTATimeEvent {
public:
    virtual ~OTATimeEvent() = default;

    /// Runs when the progress reaches `m_Ramp` moving in the event's direction.
    void RunIfNeeded(bool forward, float progress);
    virtual void Run() {}

    float m_Prev = -1;
    bool m_Direction = true;  ///< Fires moving forward when true, backward when false.
    float m_Ramp = 0;         ///< The progress mark, from 0 to 1.
};

class OTADelegateTimeEvent final : public OTATimeEvent {
public:
    void Run() override { m_Action(); }

    Callback<> m_Action;
};

/// Plays the player's first clip between its start, state false, and its end, state true, at its own speed.
class OptiTwoStateAnimation final : public OptiAnimationBase {
public:
    Ref<ClipPlayer> m_Animation;   ///< The object's own when empty.
    float m_Time = 0;              ///< Not read.
    float m_Direction = 1;         ///< +1 on the way to the end, -1 on the way back.
    bool m_MentDirection = false;  ///< The state asked for last; true is the end.
    float m_Speed = 1;
    COMPONENT(OptiTwoStateAnimation, OptiAnimationBase, m_Animation, m_MentDirection, m_Speed)
    MESSAGES(PlayForward, PlayBackward, Toggle)

    /// Called with the state reached.
    Callback<bool> m_Method;
    /// Called with the progress, from 0 at the start to 1 at the end.
    Callback<float> m_PMethod;
    std::vector<std::shared_ptr<OTATimeEvent>> m_Events;

    /// Heads for the state, from where it is; `fast` jumps there at once. Asking again for the state it is heading
    /// for does nothing, unless fast.
    void Play(bool direction, bool fast);
    void PlayForward() { Play(true, false); }
    void PlayBackward() { Play(false, false); }
    void Toggle() { Play(!m_MentDirection, false); }

    bool IsForwardDirection() const { return m_Direction > 0; }
    bool GetLastState() const { return m_MentDirection; }
    void SetSpeed(float speed) { m_Speed = speed; }
    void AddEvent(std::shared_ptr<OTATimeEvent> event) { m_Events.push_back(std::move(event)); }
    void SetAnimationEndMethod(Callback<bool> method) { m_Method = std::move(method); }
    void SetAnimationProcessMethod(Callback<float> method) { m_PMethod = std::move(method); }

private:
    void OnWake() override;
    void OnEnabled() override;

    ClipPlayer::State& DefaultState();
    void Report(float progress, bool forward);
    Routine Jump(float progress, bool forward);
    Routine Move();
};

/// Shows one fixed moment of the player's first clip.
class OptiMomentFactorAnimation final : public OptiAnimationBase {
public:
    Ref<ClipPlayer> m_Animation;  ///< The object's own when empty.
    float m_F = 0;                ///< The moment shown, as a share of the clip.
    float m_LengthMul = 0.999f;
    COMPONENT(OptiMomentFactorAnimation, OptiAnimationBase, m_Animation, m_F, m_LengthMul)
    MESSAGES(SetF)

    void SetF(float f);
    float GetF() const { return m_F; }

private:
    void OnWake() override;
    void OnEnabled() override;
    Routine Rest();
};

/// A clip named in a list, for scene data.
struct OptiListAnimationClip {
    std::string ClipName;
    std::string ClipGUID;
    Asset<topsy::Clip> Clip;
    RECORD(ClipName, ClipGUID, Clip)
};

/// Marks the template that carries a clip for OptiListAnimation.
class OptiListAnimationBrefab final : public Component {
public:
    Asset<topsy::Clip> Clip;
    COMPONENT(OptiListAnimationBrefab, Component, Clip)
};

/// Plays clips by name, each loaded once from the template "Animations/<folder>/<name>", and fades from one to the
/// next in 0.4 s.
class OptiListAnimation final : public OptiAnimationBase {
public:
    Ref<ClipPlayer> m_Animation;  ///< The object's own when empty.
    std::string m_InitialAnimation;
    std::string m_FolderName;
    std::vector<OptiListAnimationClip> m_Animations;  ///< Not read.
    COMPONENT(OptiListAnimation, OptiAnimationBase, m_Animation, m_InitialAnimation, m_FolderName, m_Animations)
    MESSAGES(Play)

    /// The names, in the player, of the clips in play, oldest first.
    std::vector<std::string> m_Clips;
    std::map<std::string, Asset<Clip>, std::less<>> m_Cache;

    /// Null when there is no such template or it carries no clip.
    Asset<Clip> GetClip(const std::string& name);
    void Play(std::string name);

private:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void DropAllBut(std::size_t kept);
    Routine UpdateMethod();

    int copies_ = 0;
};

/// Starts the player's clip at a random moment and speed whenever it is enabled, so that a row of alike things does
/// not move in step.
class RandomAnimationTimeAndSpeed final : public Component {
public:
    std::string m_AnimationName;  ///< Empty for the first clip.
    Ref<ClipPlayer> m_Animation;  ///< The object's own when empty.
    Vector2 m_RandomSpeed{1, 1};
    Vector2 m_RandomOffset{0, 1};  ///< As shares of the clip's length.
    COMPONENT(RandomAnimationTimeAndSpeed, Component, m_AnimationName, m_Animation, m_RandomSpeed, m_RandomOffset)

private:
    void OnEnabled() override;
};

}  // namespace topsy
