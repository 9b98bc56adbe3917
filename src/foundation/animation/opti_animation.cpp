/*
 * Drives clip players by hand and switches them off once nothing moves. The two-state and
 * single-moment helpers hold the clip's speed at zero and write its time themselves, while the
 * list helper lets the player run and cross-fades between copies of clips. Play calls and enabling
 * do the immediate part, then start a routine that finishes over later frames. Except in the
 * list's Play, those routines are stopped before a new one starts, so that an old one cannot
 * switch the player off under it.
 */
#include "foundation/animation/opti_animation.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/instantiate.h"
#include "foundation/misc.h"

namespace topsy {
namespace {

constexpr float kEndShare = 0.999f;
constexpr float kRoutineEndShare = 0.9999f;
constexpr float kListFade = 0.4f;
constexpr float kPoseLength = 0.0001f;

void FindPlayer(Ref<ClipPlayer>& player, SceneObject& object) {
    if (!player) player = object.GetComponent<ClipPlayer>();
    if (!player) throw std::invalid_argument("it needs a ClipPlayer");
}

}  // namespace

// Compares the last progress with the new one, so a mark fires once per crossing even when a frame
// jumps over it. With a mark of 0.5, going from 0.4 to 0.6 fires, and 0.6 to 0.7 does not.
void OTATimeEvent::RunIfNeeded(bool forward, float progress) {
    if (forward == m_Direction) {
        const bool reached =
            m_Direction ? m_Prev < m_Ramp && progress >= m_Ramp : m_Prev > m_Ramp && progress <= m_Ramp;
        if (reached) Run();
    }
    // Stored for both directions, so that after a turn the next crossing is measured from where
    // the animation really was.
    m_Prev = progress;
}

// Two states

void OptiTwoStateAnimation::OnWake() {
    FindPlayer(m_Animation, Object());
    DefaultState().speed = 0;
}

void OptiTwoStateAnimation::OnEnabled() {
    Play(m_MentDirection, true);
}

ClipPlayer::State& OptiTwoStateAnimation::DefaultState() {
    return m_Animation->Get();
}

void OptiTwoStateAnimation::Play(bool direction, bool fast) {
    // The state asked for starts as false, so a first slow call to go backward does nothing.
    if (!fast && direction == m_MentDirection) return;
    if (!m_Animation) return;
    m_Animation->SetEnabled(true);
    StopRoutines();
    ClipPlayer::State& state = DefaultState();
    m_Animation->Play(state.name);
    state.speed = 0;
    m_MentDirection = direction;
    if (fast) {
        state.time = direction ? kEndShare * state.Length() : 0;
        StartRoutine(Jump(direction ? 1 : 0, direction));
    } else {
        m_Direction = direction ? 1 : -1;
        StartRoutine(Move());
    }
}

void OptiTwoStateAnimation::Report(float progress, bool forward) {
    m_PMethod(progress);
    // Works on a copy, because an event's action may add to or clear the list while it is being
    // walked.
    const auto events = m_Events;
    for (const auto& event : events) {
        if (event) event->RunIfNeeded(forward, progress);
    }
}

Routine OptiTwoStateAnimation::Jump(float progress, bool forward) {
    // The player stays enabled until the end of the frame, so that it can still show the time just
    // set. A jump reports progress but does not call the end method.
    co_await EndOfFrame();
    Report(progress, forward);
    m_Animation->SetEnabled(false);
}

Routine OptiTwoStateAnimation::Move() {
    while (true) {
        ClipPlayer::State& state = DefaultState();
        const float t = state.time + Time::Delta() * m_Direction * m_Speed;
        const float end = kRoutineEndShare * state.Length();
        state.time = std::clamp(t, 0.0f, end);
        // A clip without length would divide by zero, so it counts as already being at the end it
        // is heading for.
        const float progress = end > 0 ? state.time / end : (m_Direction > 0 ? 1.0f : 0.0f);
        Report(progress, m_Direction > 0);
        // Tests the unclamped time. For a clip of 2 s the end is 1.9998: a step from 1.99 to 2.01
        // is clamped, reports progress 1 and finishes here.
        if (t > end || t < 0) {
            co_await EndOfFrame();
            m_Animation->SetEnabled(false);
            // Called last, since the callback may start the next move, whose enabling of the
            // player would otherwise be undone.
            m_Method(m_MentDirection);
            co_return;
        }
        co_await NextFrame();
    }
}

// One moment

void OptiMomentFactorAnimation::OnWake() {
    FindPlayer(m_Animation, Object());
    m_Animation->Get().speed = 0;
    m_Animation->SetEnabled(false);
}

void OptiMomentFactorAnimation::OnEnabled() {
    SetF(m_F);
}

void OptiMomentFactorAnimation::SetF(float f) {
    StopRoutines();
    m_F = f;
    if (!m_Animation) return;
    m_Animation->SetEnabled(true);
    ClipPlayer::State& state = m_Animation->Get();
    m_Animation->Play(state.name);
    state.speed = 0;
    // With the default multiplier, a share of 0.5 in a clip of 2 s gives 0.999 s, and a share of 1
    // stays just short of the end.
    state.time = m_LengthMul * state.Length() * f;
    StartRoutine(Rest());
}

Routine OptiMomentFactorAnimation::Rest() {
    co_await EndOfFrame();
    m_Animation->SetEnabled(false);
}

// Clips by name

Asset<Clip> OptiListAnimation::GetClip(const std::string& name) {
    if (const auto known = m_Cache.find(name); known != m_Cache.end()) return known->second;
    const Asset<Template> carrier = Resources::Load<Template>("Animations/" + m_FolderName + "/" + name);
    if (!carrier) return nullptr;
    // Made under an inactive holder, so that nothing of it wakes.
    const Ref<SceneObject> holder = SceneObject::Create("ClipCarrier", Object());
    holder->SetActive(false);
    const Ref<SceneObject> made = Instantiate(carrier, {.parent = holder});
    Asset<topsy::Clip> clip;
    if (made) {
        if (const Ref<OptiListAnimationBrefab> mark = made->GetComponent<OptiListAnimationBrefab>()) clip = mark->Clip;
    }
    // The clip is taken from the marker first, because the instance goes together with its holder.
    // Only found clips are cached, so a failed name is looked up again next time.
    DestroyNow(holder);
    if (clip) m_Cache.emplace(name, clip);
    return clip;
}

void OptiListAnimation::Play(std::string name) {
    const Asset<topsy::Clip> clip = GetClip(name);
    if (!clip || !m_Animation) return;
    // The newest clip is restarted on a disabled player, which gives the cross-fade something to
    // start from.
    if (!m_Animation->IsEnabled() && !m_Clips.empty()) {
        m_Animation->Stop();
        m_Animation->Play(m_Clips.back());
    }
    // An inactive object gets no routine to clear finished clips, so the old ones go right away.
    if (!Object().IsActive()) DropAllBut(0);
    // The counter gives repeated plays of one clip separate names, such as "Walk1" and "Walk2", so
    // a clip can fade into itself.
    std::string copy = name + std::to_string(++copies_);
    m_Animation->AddClip(clip, copy);
    m_Animation->CrossFade(copy, kListFade);
    m_Clips.push_back(std::move(copy));
    if (Object().IsActive()) StartRoutine(UpdateMethod());
}

void OptiListAnimation::DropAllBut(std::size_t kept) {
    while (m_Clips.size() > kept) {
        m_Animation->RemoveClip(m_Clips.front());
        m_Clips.erase(m_Clips.begin());
    }
}

Routine OptiListAnimation::UpdateMethod() {
    while (true) {
        // Walks every clip but the newest: with three in the list it checks indices 1 and 0. Going
        // backward keeps the indices still to come valid after an erase.
        for (std::size_t i = m_Clips.size(); i-- > 1;) {
            const ClipPlayer::State* state = m_Animation->Find(m_Clips[i - 1]);
            if (state && state->playing) continue;
            m_Animation->RemoveClip(m_Clips[i - 1]);
            m_Clips.erase(m_Clips.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
        if (m_Clips.size() <= 1) break;
        co_await NextFrame();
    }
    if (m_Clips.size() == 1) {
        const ClipPlayer::State* last = m_Animation->Find(m_Clips.back());
        // A clip this short is a single pose, so the player can rest once the frame has shown it.
        if (last && last->Length() < kPoseLength) {
            co_await EndOfFrame();
            m_Animation->SetEnabled(false);
        }
    }
}

void OptiListAnimation::OnWake() {
    FindPlayer(m_Animation, Object());
    if (!m_InitialAnimation.empty()) Play(m_InitialAnimation);
}

void OptiListAnimation::OnEnabled() {
    StopRoutines();
    if (m_Clips.empty()) return;
    // Copied, because dropping the older names shifts the list's elements.
    const std::string newest = m_Clips.back();
    DropAllBut(1);
    m_Animation->SetEnabled(true);
    m_Animation->Stop();
    m_Animation->Play(newest);
    StartRoutine(UpdateMethod());
}

void OptiListAnimation::OnDisabled() {
    if (m_Animation) m_Animation->SetEnabled(false);
}

// Random start

void RandomAnimationTimeAndSpeed::OnEnabled() {
    FindPlayer(m_Animation, Object());
    ClipPlayer::State& state = m_Animation->Get(m_AnimationName);
    state.speed = Misc::Random(m_RandomSpeed.x, m_RandomSpeed.y);
    // With the default offsets, a clip of 2 s starts anywhere from 0 to 2 s.
    state.time = Misc::Random(m_RandomOffset.x, m_RandomOffset.y) * state.Length();
}

}  // namespace topsy
