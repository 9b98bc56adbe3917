/*
 * Keeps the band's instruments in step on one song, whether a character holds them or sits at
 * them. Mounting or seating ends in JoinSong, which lists the instrument with the sound manager
 * and sets its source to the song's present place; reset, release and teardown end in LeaveSong.
 * Loose pieces such as a bow or drumsticks are moved under the character's hands and brought back
 * afterwards. A seat that can be taken over unseats its occupant before it accepts the newcomer,
 * so that the old release cannot silence the new part.
 */
#include "game/objects/instruments.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/zorder.h"
#include "game/core/characters/character.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/tweens/game_tweens.h"

namespace topsy {

namespace {

// Both paths start at the character's own object and must match its hierarchy name for name. Where
// a lookup finds nothing, the piece stays under its instrument.
constexpr std::string_view kLeftHand = "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftArm3 1";
constexpr std::string_view kRightHand = "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1";

// Null while there is no App or it has no sound manager, so callers test the result. JoinSong then
// still plays, from the start of the part.
SoundManager* Sounds() {
    return App::Instance && App::Instance->m_Sounds ? App::Instance->m_Sounds.Get() : nullptr;
}

// The pose is relative to the current parent, so callers change the parent first.
void SetLocalPose(SceneObject& object, const TransformStruct& pose) {
    object.SetLocalAngles(pose.m_Rotation);
    object.SetLocalScale(pose.m_Scale);
    object.SetLocalPosition(pose.m_Position);
}

/// Puts a part that was in the character's hands back under its instrument.
void ReturnPart(SceneObject& part, SceneObject& instrument, Vector3 position) {
    // Only the position is the caller's; the rotation returns to zero and the scale to one,
    // whatever they were before.
    part.SetParent(instrument);
    SetLocalPose(part, {position, Vector3(0), Vector3(1)});
}

}  // namespace

void JoinSong(SceneObject& instrument, AudioSource& source, const Asset<AudioClip>& part, bool listed) {
    SoundManager* sounds = Sounds();
    if (sounds && !listed) sounds->AddInstrument(instrument);
    float delta = sounds ? sounds->GetInstrumentDelta() : 0;
    // A song 50 seconds in puts a 16-second part at 50 - 3 * 16 = 2 seconds. The length test keeps
    // fmod from dividing by zero, which would give NaN.
    if (part && part->Length() > 0) delta = std::fmod(delta, part->Length());
    source.SetClip(part);
    source.SetLoop(true);
    source.SetTime(delta);
    source.Play();
}

// With a null source only the list entry goes, which is what the teardowns use. The HasInstrument
// test lets it be called for an instrument that never joined or has already left.
void LeaveSong(SceneObject& instrument, AudioSource* source) {
    if (source) source->Stop();
    if (SoundManager* sounds = Sounds(); sounds && sounds->HasInstrument(instrument)) {
        sounds->RemoveInstrument(instrument);
    }
}

// Held instruments.

void InstrumentMount::OnSetup() {
    MountToOtherHand::OnSetup();
    if (!m_Source) m_Source = Object().GetComponent<AudioSource>();
}

void InstrumentMount::ApplyMountVisual(CharacterTrigger& ct) {
    MountToOtherHand::ApplyMountVisual(ct);
    if (m_Source) JoinSong(Object(), *m_Source, m_MusicSound);
}

void InstrumentMount::ResetVisual(CharacterTrigger* ct) {
    MountToOtherHand::ResetVisual(ct);
    if (m_Source && m_Source->IsPlaying()) {
        m_Source->SetLoop(false);
        EngineLog::Info("Stop");
    }
    // Outside the test above, because an instrument can be silent and still be listed.
    LeaveSong(Object(), m_Source.Get());
}

void InstrumentMount::ActionDown(Vector3 mousePosition) {
    // Read before the base handles the press: if that takes the instrument off its player,
    // ResetVisual stops the source and IsSounding would already be false when PickSound asks. The
    // flag is cleared afterwards, so it covers only this press.
    soundedAtPress_ = IsSounding();
    MountToOtherHand::ActionDown(mousePosition);
    soundedAtPress_ = false;
}

void InstrumentMount::ActionClick(Vector3 mousePosition) {
    // A click on a sounding instrument goes no further, and the base's click runs only when it is
    // silent.
    if (!IsSounding()) MountToOtherHand::ActionClick(mousePosition);
}

void InstrumentMount::PickSound() {
    if (IsSounding() || soundedAtPress_) return;
    if (SoundManager* sounds = Sounds(); sounds && m_ClickSound) sounds->PlayOneShot(m_ClickSound);
}

void InstrumentMount::OnEnabled() {
    MountToOtherHand::OnEnabled();
    // Back on its floor: it picks the song up where the band is, as all of its floor's instruments do together.
    if (m_IsMounted && m_Source && Sounds() && Sounds()->HasInstrument(Object())) {
        JoinSong(Object(), *m_Source, m_MusicSound, true);
    }
}

void InstrumentMount::OnTeardown() {
    LeaveSong(Object(), nullptr);
    MountToOtherHand::OnTeardown();
}

void ClapperMount::OnSetup() {
    InstrumentMount::OnSetup();
    if (!m_SeconHand && Object().ChildCount() > 0) m_SeconHand = Object().Child(0);
    // Must be read while the half still hangs under the instrument, since ResetVisual uses it as a
    // position local to that parent.
    if (m_SeconHand) m_InitialPosition = m_SeconHand->LocalPosition();
}

void ClapperMount::ApplyMountVisual(CharacterTrigger& ct) {
    InstrumentMount::ApplyMountVisual(ct);
    Character* character = ct.m_Parent.Get();
    const Ref<SceneObject> hand = character ? character->Object().Find(kLeftHand) : nullptr;
    // The part is already playing by now, so without a hand the clapper still sounds and its
    // second half just stays where it was.
    if (!m_SeconHand || !hand) return;
    m_SeconHand->SetParent(hand);
    SetLocalPose(*m_SeconHand, {m_MountPosition, m_MountRotation, m_Scale});
}

void ClapperMount::ResetVisual(CharacterTrigger* ct) {
    InstrumentMount::ResetVisual(ct);
    if (m_SeconHand) ReturnPart(*m_SeconHand, Object(), m_InitialPosition);
}

void Violin::OnSetup() {
    InstrumentMount::OnSetup();
    if (!m_Stick) m_Stick = Object().Find("Stick");
}

void Violin::ApplyMountVisual(CharacterTrigger& ct) {
    InstrumentMount::ApplyMountVisual(ct);
    Character* character = ct.m_Parent.Get();
    const Ref<SceneObject> hand = character ? character->Object().Find(kLeftHand) : nullptr;
    if (!m_Stick || !hand) return;
    m_Stick->SetParent(hand);
    SetLocalPose(*m_Stick, m_StickTransform);
    m_Stick->SetActive(true);
}

void Violin::ResetVisual(CharacterTrigger* ct) {
    InstrumentMount::ResetVisual(ct);
    if (!m_Stick) return;
    ReturnPart(*m_Stick, Object(), Vector3(0));
    // The bow shows only in the hand: ApplyMountVisual turns it on and this hides it again.
    m_Stick->SetActive(false);
}

// Seats.

void InstrumentSnapper::OnSetup() {
    AnimationSnapper::OnSetup();
    if (!m_Source) m_Source = Object().GetComponent<AudioSource>();
}

// A singer's own voice is returned even if it is unset, with no fall back to m_MusicSound.
// Anything seated at the microphone that has no Character gets m_MusicSound.
Asset<AudioClip> InstrumentSnapper::PartFor(SceneObject& g) const {
    if (Object().tag == "Microphone") {
        if (const Ref<Character> character = g.GetComponent<Character>()) return character->m_SingingVoice;
    }
    return m_MusicSound;
}

void InstrumentSnapper::SnapDelegate(Snapper& snapper, bool withSound) {
    AnimationSnapper::SnapDelegate(snapper, withSound);
    // In a PushOutInstrument's seat event this comes before OnSnapped, so the hands are told to
    // let go before Drums2 looks for a mounted object.
    if (!m_IsCharacterReleaseMountedObj) return;
    if (const Ref<Character> character = snapper.Object().GetComponent<Character>()) {
        character->ReleaseObjectsFromHands();
        character->ApplyGravity(true);
    }
}

void InstrumentSnapper::OnSnapped(SceneObject& g) {
    AnimationSnapper::OnSnapped(g);
    if (m_Source) JoinSong(Object(), *m_Source, PartFor(g));
}

void InstrumentSnapper::OnReleased(SceneObject& g) {
    EngineLog::Info("release instrument");
    LeaveSong(Object(), m_Source.Get());
    AnimationSnapper::OnReleased(g);
}

void InstrumentSnapper::ActionClick(Vector3 mousePosition) {
    AnimationSnapper::ActionClick(mousePosition);
    if (!m_Source || m_Source->IsPlaying() || !m_ClickSound) return;
    // JoinSong leaves the source looping, so the loop is turned off for the tap; the next JoinSong
    // turns it on again.
    m_Source->SetLoop(false);
    m_Source->PlayOneShot(m_ClickSound);
}

void InstrumentSnapper::OnEnabled() {
    AnimationSnapper::OnEnabled();
    // An empty seat has nothing to resume, and the occupant is needed to choose the part again.
    if (!App::Instance || !m_Source || !m_SnapObject) return;
    if (!Sounds() || !Sounds()->HasInstrument(Object())) return;
    JoinSong(Object(), *m_Source, PartFor(m_SnapObject->Object()), true);
}

void InstrumentSnapper::OnTeardown() {
    LeaveSong(Object(), nullptr);
    AnimationSnapper::OnTeardown();
}

void PushOutInstrument::OnZoneEnter(Collider& c) {
    SceneObject& thing = c.Object();
    if (!Matches(thing)) return;
    const Ref<Snapper> snapper = thing.GetComponent<Snapper>();
    // Only a thing under the finger is offered the seat, and not one that is already a child here.
    // An occupied seat is offered all the same, as PushOut will clear it.
    if (!snapper || !snapper->m_Pressed || HasChild(thing)) return;
    AddSnappEvent(*snapper);
}

void PushOutInstrument::AddSnappEvent(Snapper& snapper) {
    snapper.SetInTrigger(snapper.GetInTrigger() + 1);
    // The event fires later, when the finger lifts, so it holds a Ref that can be tested and not
    // the bare reference, which could dangle.
    const Ref<Snapper> newcomer = snapper;
    snapper.AddEvent(ActionType::Up, Object(),
                     {this,
                      [this, newcomer] {
                          if (!newcomer) return;
                          const Ref<Character> character = newcomer->Object().GetComponent<Character>();
                          // A character locked in an animation is turned away before PushOut, so
                          // the present occupant keeps the seat.
                          if (character && character->m_LockedAnimation) return;
                          // Must come first: the occupant's release goes through OnReleased, which
                          // stops the source and unlists the seat. Run after OnSnapped, it would
                          // silence the newcomer's part.
                          PushOut();
                          SnapDelegate(*newcomer, true);
                          OnSnapped(newcomer->Object());
                      }},
                     m_MinDistance);
}

void PushOutInstrument::OnZoneExit(Collider& c) {
    SceneObject& thing = c.Object();
    if (!Matches(thing) || !Object().IsActive()) return;
    // Only the offer of the seat goes. The holder's own release would also unseat whoever sits here, though it is
    // another character that was carried out of the zone.
    if (const Ref<Snapper> snapper = thing.GetComponent<Snapper>()) {
        snapper->RemoveEvent(ActionType::Up, Object());
        snapper->SetInTrigger(snapper->GetInTrigger() - 1);
    }
}

void PushOutInstrument::OnSnapped(SceneObject& g) {
    InstrumentSnapper::OnSnapped(g);
    m_LastObject.emplace_back(g);
}

void PushOutInstrument::OnReleased(SceneObject& g) {
    std::erase(m_LastObject, Ref<SceneObject>(g));
    InstrumentSnapper::OnReleased(g);
}

void PushOutInstrument::PushOut() {
    // Destroyed occupants go first, so that front() below is a live object.
    std::erase_if(m_LastObject, [](const Ref<SceneObject>& seated) { return !seated; });
    if (m_LastObject.empty()) return;
    const Ref<SceneObject> seated = m_LastObject.front();
    if (const Ref<InteractableObject> first = seated->GetComponent<InteractableObject>()) {
        // It stands up as a press on it would make it, but the finger stays with the newcomer: only the seat's own
        // release runs, not a pick-up.
        ActionDelegate release;
        // The action is copied out and called after the loop, because a release may change the
        // very table being walked.
        for (const auto& [key, event] : first->Table(ActionType::Down)) {
            if (key == Object()) release = event.m_Action;
        }
        if (release) release();
        first->RemoveEvent(ActionType::Down, Object());
        first->RemoveEvent(ActionType::Up, Object());
    }
    // Does nothing if the release already ran OnReleased; it is needed when no release was found.
    std::erase(m_LastObject, seated);
    // The slide covers one unit: from y = 3 it ends at y = 2 after 0.2 seconds. The callback then
    // has the z-order place it in the idle layer of this seat's floor, testing its references
    // again since it runs after the slide.
    const float to = seated->Position().y - 1;
    const int floor = m_PFloor;
    TweenPositionY::Begin(
        *seated, kSlideSeconds, seated->Position().y, to, 0, false, UITweener::Method::EaseInOut,
        {this,
         [seated, floor] {
             if (!seated || !App::Instance || !App::Instance->m_Zorder) return;
             seated->SetPosition(App::Instance->m_Zorder->GetOrderedPosition(seated->Position(), ZLayer::Idle, floor));
         }},
        floor);
}

void Drums2::OnSetup() {
    PushOutInstrument::OnSetup();
    if (!m_Stick1) m_Stick1 = Object().Find("Stick1");
    if (!m_Stick2) m_Stick2 = Object().Find("Stick2");
}

void Drums2::OnSnapped(SceneObject& g) {
    PushOutInstrument::OnSnapped(g);
    const Ref<Character> character = g.GetComponent<Character>();
    // A drummer already holding something gets no sticks, though the part plays. A character
    // without a body trigger counts as empty-handed.
    if (!character || (character->m_BodyTrigger && character->m_BodyTrigger->m_MountedObject)) return;
    const Ref<SceneObject> left = g.Find(kLeftHand);
    const Ref<SceneObject> right = g.Find(kRightHand);
    if (m_Stick1 && left) {
        m_Stick1->SetParent(left);
        SetLocalPose(*m_Stick1, m_Stick1Transform);
    }
    if (m_Stick2 && right) {
        m_Stick2->SetParent(right);
        SetLocalPose(*m_Stick2, m_Stick2Transform);
    }
}

void Drums2::OnReleased(SceneObject& g) {
    EngineLog::Info("On released ");
    PushOutInstrument::OnReleased(g);
    // Runs whether or not the sticks were taken, and both go back to the same spot on the kit.
    for (const Ref<SceneObject>& stick : {m_Stick1, m_Stick2}) {
        if (stick) ReturnPart(*stick, Object(), {0, 1, 1});
    }
}

// The microphone stand and the keyboard.

void Microphone2::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_MountObject) m_MountObject = Object().GetComponent<PushOutInstrument>();
    if (!m_Tween) m_Tween = Object().GetComponent<TweenScale>();
    if (!m_Particle) {
        if (const Ref<SceneObject> sparkle = Object().Find("Particle System")) {
            m_Particle = sparkle->GetComponent<ParticleSystem>();
        }
    }
}

void Microphone2::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    if (m_MountObject && !m_MountObject->m_LastObject.empty()) return;
    if (m_Tween) {
        m_Tween->Reset();
        m_Tween->PlayForward();
    }
    StartPausingRoutine(EnableParticles());
}

Routine Microphone2::EnableParticles() {
    if (m_Particle) Extensions::EnableEmission(*m_Particle, true);
    co_await Seconds(0.2f);
    // The reference is tested again because the particle system may have gone during the wait.
    if (m_Particle) Extensions::EnableEmission(*m_Particle, false);
}

float Synthesizer::GetPointFactor(Vector3 a, Vector3 b, Vector3 point) {
    const Vector2 along = Vector2(b - a);
    const float length2 = glm::dot(along, along);
    // When both ends share a spot the division below would be by zero, so every point counts as
    // the low end.
    if (length2 <= 0) return 0;
    // Projects onto the line in x and y only. From (0, 0) to (4, 0), the point (3, 5) gives 12 /
    // 16 = 0.75, its height making no difference; points beyond either end are clamped.
    return std::clamp(glm::dot(Vector2(point - a), along) / length2, 0.0f, 1.0f);
}

void Synthesizer::ActionClick(Vector3 mousePosition) {
    const Ref<Camera> camera = MainCamera::GetCamera();
    if (camera && m_Lowest && m_Highest && m_Source) {
        if (const RayHit hit = Physics::Intersect(camera->ScreenToRay(Vector2(mousePosition)))) {
            const float t = GetPointFactor(m_Lowest->Position(), m_Highest->Position(), Vector3(hit.point, 0));
            // Linear in pitch, so the middle of the keyboard gives 0.5 + 1.5 * 0.5 = 1.25. It is
            // set before the base handles the click; a ray that hits nothing leaves the last
            // pitch.
            m_Source->SetPitch(kLowestPitch + (kHighestPitch - kLowestPitch) * t);
        }
    }
    SoundObject::ActionClick(mousePosition);
}

}  // namespace topsy
