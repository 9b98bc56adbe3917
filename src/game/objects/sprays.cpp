/*
 * Drives things that act on a character: sprays held by a finger, jewellery that is worn or put
 * back on its stand, and carried things that draw a face. For the sprays, a press starts particles
 * and sound, each held step casts a ray to the right and acts on what it meets, and letting go
 * ends particles and sound. The perfume and the dryer share m_LastTarget, which keeps a reaction
 * from starting anew at every step, while the hair spray keeps a growing tint step instead. Parts
 * are looked up by child name, and a part that is not found is skipped.
 */
#include "game/objects/sprays.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/characters/character.h"
#include "game/core/characters/character_trigger.h"

namespace topsy {

namespace {

constexpr Color kNoColor{0, 0, 0, 0};
// Child names from the character's object down to its head. The zone and animator lookups build on
// it, so a renamed bone makes them come back empty without an error.
constexpr std::string_view kHeadPath = "Body1/Spine1/Spine2/Spine3/Head 1";

Ref<ParticleSystem> ParticlesOf(SceneObject& owner, std::string_view child) {
    const Ref<SceneObject> found = owner.Find(child);
    return found ? found->GetComponent<ParticleSystem>() : nullptr;
}

Ref<Animator> AnimatorAt(Character& c, std::string_view part) {
    const Ref<SceneObject> found = c.Object().Find(fmt::format("{}/{}", kHeadPath, part));
    return found ? found->GetComponent<Animator>() : nullptr;
}

// Starts at the object itself and climbs, since the hair and beard zones lie several levels below
// the object that has the Character.
Ref<Character> CharacterAbove(SceneObject& object) {
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
        if (const Ref<Character> found = at->GetComponent<Character>()) return found;
    }
    return nullptr;
}

bool IsHeadZone(const SceneObject& object) {
    return object.name == "HairTrigger" || object.name == "BeardParent";
}

/// What a ray to the right meets first, as the hair tools see it. A character's own box covers its head, and wins
/// over the hair and beard zones within it; past the box, the ray looks on for the first of that character's head
/// zones that it crosses.
Ref<SceneObject> HeadZoneAlong(Vector2 from, float length, LayerMask layers) {
    const RayHit hit = Physics::Raycast(from, {1, 0}, length, layers);
    if (!hit) return nullptr;
    const Ref<SceneObject> met = hit.Object();
    // A zone hit directly needs no further search. Anything else without a Character, such as
    // another object in the way, is returned as it is, and the callers sort it out by name.
    if (IsHeadZone(*met)) return met;
    const Ref<Character> character = met->GetComponent<Character>();
    if (!character) return met;
    Ref<SceneObject> nearest;
    float best = length;
    // The ray has already stopped at the character's box, so the zones are tested by their bounds
    // instead of by a second cast.
    for (const std::string_view zone : {"HairTrigger", "BeardParent"}) {
        const Ref<SceneObject> part = character->Object().Find(fmt::format("{}/{}", kHeadPath, zone));
        const Ref<Collider> collider = part ? part->GetComponent<Collider>() : nullptr;
        if (!collider || !collider->IsEnabled()) continue;
        const Rect bounds = collider->Bounds();
        if (from.y < bounds.y || from.y > bounds.Max().y || bounds.Max().x < from.x) continue;
        // A start inside the zone counts as distance 0. With from.x 0 and length 2, hair starting
        // at 0.8 and a beard at 0.6 give the beard; on a tie the beard also wins, as it is tested
        // last with <=.
        const float distance = std::max(bounds.x - from.x, 0.0f);
        if (distance <= best) {
            best = distance;
            nearest = part;
        }
    }
    return nearest ? nearest : met;
}

Color Blend(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace

// Perfume.

void Parfume::OnSetup() {
    ArmsUpMount::OnSetup();
    m_Particle = ParticlesOf(Object(), "Particle_flow");
    if (!m_Audio) m_Audio = Object().GetComponent<AudioSource>();
}

void Parfume::ActionDown(Vector3 mousePosition) {
    ArmsUpMount::ActionDown(mousePosition);
    if (m_Particle) Extensions::EnableEmission(*m_Particle, true);
    if (m_Audio) m_Audio->Play();
}

void Parfume::ActionStay(Vector3 mousePosition) {
    // Spray is virtual, so the hand dryer reuses this press and hold handling with its own step.
    Spray();
    ArmsUpMount::ActionStay(mousePosition);
}

void Parfume::ActionUp(Vector3 mousePosition) {
    ArmsUpMount::ActionUp(mousePosition);
    if (m_Particle) Extensions::EnableEmission(*m_Particle, false);
    if (m_Audio) m_Audio->Stop();
}

// Runs at every held step but plays the face once per target: while m_LastTarget is set, a hit
// does nothing. A ray that meets nothing clears it, so coming back to the same character plays the
// face again.
void Parfume::Spray() {
    const RayHit hit = Physics::Raycast(Vector2(Object().Position()), {1, 0}, kReach, m_CharacterLayer);
    if (!hit) {
        m_LastTarget = nullptr;
        return;
    }
    if (m_LastTarget) return;
    const Ref<Character> character = hit.Object()->GetComponent<Character>();
    if (!character) {
        m_LastTarget = nullptr;
        return;
    }
    m_LastTarget = character;
    character->PlayFacialExpression(m_SprayEmotion, kNoColor);
    // LoopEmotion clears m_LastTarget after the delay, and the next held step then finds no target
    // and plays the face again. Without m_Loop the face waits until the spray has left the
    // character.
    if (m_Loop) StartPausingRoutine(LoopEmotion(kLoopSeconds));
}

Routine Parfume::LoopEmotion(float delay) {
    EngineLog::Info(fmt::format("{}", delay));
    co_await Seconds(delay);
    EngineLog::Info("end anim");
    m_LastTarget = nullptr;
}

// The hand dryer.

void HairDryerMovable::Spray() {
    const Ref<SceneObject> met = HeadZoneAlong(Vector2(Object().Position()), kBlowReach, m_CharacterLayer);
    if (!met) {
        Stop();
        return;
    }
    SceneObject& part = *met;
    // A hit that is neither hair nor beard, such as the character's own box at a height with no
    // zone, leaves the running reaction as it is.
    if (!IsHeadZone(part)) return;
    const Ref<Character> character = CharacterAbove(part);
    if (m_LastTarget && m_LastTarget != character) {
        // Moving straight to another character only ends the first one's reaction in this step.
        // The next step finds m_LastTarget empty and starts the new one.
        Stop();
    } else if (m_LastTarget) {
        if (m_Loop) StartPausingRoutine(LoopEmotion(kLoopSeconds));
    } else if (character) {
        m_LastTarget = character;
        character->PlayFacialExpression(m_SprayEmotion, kNoColor);
        if (const Ref<Animator> hair = AnimatorAt(*character, "Hair")) hair->Play("HairAnimation");
        if (const Ref<Animator> eyes = AnimatorAt(*character, "Eyes")) eyes->SetBool("Close", true);
    }
}

// Undoes what Spray set on the hair and eyes. It needs m_LastTarget to know whose they are, so the
// target is cleared last; with no target it does nothing and may be called at any time.
void HairDryerMovable::Stop() {
    if (!m_LastTarget) return;
    if (const Ref<Animator> hair = AnimatorAt(*m_LastTarget, "Hair")) hair->Play("Idle");
    if (const Ref<Animator> eyes = AnimatorAt(*m_LastTarget, "Eyes")) eyes->SetBool("Close", false);
    m_LastTarget = nullptr;
}

void HairDryerMovable::ActionUp(Vector3 mousePosition) {
    // The perfume's release ends only particles and sound, so the hair and eyes must be put back
    // here.
    Stop();
    Parfume::ActionUp(mousePosition);
}

// The hair spray.

void HairSpray::OnSetup() {
    ArmsUpMount::OnSetup();
    m_Particle = ParticlesOf(Object(), "Particle_spray");
    if (!m_AudioSource) m_AudioSource = Object().GetComponent<AudioSource>();
}

void HairSpray::ActionDown(Vector3 mousePosition) {
    ArmsUpMount::ActionDown(mousePosition);
    if (m_Particle) Extensions::EnableEmission(*m_Particle, true);
    // Each press starts again at a step of 0, so a short touch barely changes the colour. The
    // colour reached by earlier presses stays on the sprites.
    m_Delta = 0;
    if (m_AudioSource) m_AudioSource->Play();
}

void HairSpray::ActionStay(Vector3 mousePosition) {
    ArmsUpMount::ActionStay(mousePosition);
    ChangeColor();
}

void HairSpray::ActionUp(Vector3 mousePosition) {
    ArmsUpMount::ActionUp(mousePosition);
    if (m_Particle) Extensions::EnableEmission(*m_Particle, false);
    if (m_AudioSource) m_AudioSource->Stop();
}

void HairSpray::ChangeColor() {
    // The ray starts 0.2 above the object's position and reaches 1 to the right.
    const Vector2 from = Vector2(Object().Position()) + Vector2(0, 0.2f);
    const Ref<SceneObject> met = HeadZoneAlong(from, 1, m_CharacterLayer);
    if (!met) return;
    SceneObject& part = *met;
    Ref<SceneObject> target;
    // The beard's styles are children of the zone itself, while the hair's styles hang under
    // "Hair", a sibling of the hair zone. Any other hit leaves the target empty and tints nothing.
    if (part.name == "BeardParent") {
        target = part;
    } else if (part.name == "HairTrigger" && part.Parent()) {
        target = part.Parent()->Find("Hair");
    }
    if (target) Tint(*target);
}

void HairSpray::Tint(SceneObject& target) {
    for (const Ref<SceneObject>& style : target.Children()) {
        // Only the styles switched on are tinted; the hidden ones keep their colours.
        if (!style->IsActiveSelf()) continue;
        if (const Ref<SpriteRenderer> sprite = style->GetComponent<SpriteRenderer>()) {
            // The blend starts from the present colour, so the steps add up. At 60 steps a second
            // with one active style, m_Delta is about 0.02 after one second, yet the colour has by
            // then gone about 45% of the way.
            const Color tinted = Blend(sprite->color, m_Color, m_Delta);
            sprite->color = tinted;
            // The pieces take the style's new colour outright, not a blend of their own. A style
            // tagged "Respawn" keeps its pieces' colours.
            if (style->tag != "Respawn") {
                for (const Ref<SceneObject>& piece : style->Children()) {
                    if (const Ref<SpriteRenderer> s = piece->GetComponent<SpriteRenderer>()) s->color = tinted;
                }
            }
        }
        // Grows once for each active style, so two active styles double the pace.
        m_Delta += Time::Delta() / 50;
    }
}

// Jewellery.

void JeweleryMount::OnSetup() {
    m_Particle = ParticlesOf(Object(), "Particle");
    if (m_Particle) Extensions::EnableEmission(*m_Particle, false);
    MountRefactor::OnSetup();
}

void JeweleryMount::ApplyMountVisual(CharacterTrigger& ct) {
    MountRefactor::ApplyMountVisual(ct);
    StartPausingRoutine(PlayParticles());
}

// A burst of 0.3 s: the particle system is checked again after the wait, as the routine resumes
// later.
Routine JeweleryMount::PlayParticles() {
    if (m_Particle) Extensions::EnableEmission(*m_Particle, true);
    co_await Seconds(0.3f);
    if (m_Particle) Extensions::EnableEmission(*m_Particle, false);
}

void JeweleryMountOnly::OnSetup() {
    OrderedObject::OnSetup();
    // A piece that starts out on a stand must mark the stand's holder as taken, but without the
    // wearing sound.
    if (m_CurrentMount) ApplyMountVisual(false);
}

// Accepts a target only while the piece is pressed, not yet mounted, and the target is not already
// in m_Targets. The target's name must then equal m_TargetName exactly, and nothing else may be on
// the stand.
bool JeweleryMountOnly::CanAddToTarget(SceneObject& g) {
    if (!m_Pressed || m_IsMounted || std::ranges::find(m_Targets, Ref<SceneObject>(g)) != m_Targets.end()) {
        return false;
    }
    if (g.name != m_TargetName) return false;
    if (const Ref<SnapperHolder> holder = g.GetComponent<SnapperHolder>(); holder && holder->m_HoldingObject) {
        return false;
    }
    // The holder's flag lasts only while it holds a snapper of its own, so a piece already on the stand also counts.
    for (const Ref<SceneObject>& child : g.Children()) {
        const Ref<JeweleryMountOnly> other = child->GetComponent<JeweleryMountOnly>();
        if (other && other != this && other->m_IsMounted) return false;
    }
    return true;
}

void JeweleryMountOnly::ApplyMountVisual(bool withsound) {
    MountOnly::ApplyMountVisual(withsound);
    if (withsound && App::Instance && App::Instance->m_Sounds) {
        App::Instance->m_Sounds->PlayOneShot(SoundType::WearClothes);
    }
    // Marks the holder as taken, which makes CanAddToTarget refuse the next piece. ResetVisual
    // takes the mark away.
    if (m_CurrentMount) {
        if (const Ref<SnapperHolder> holder = m_CurrentMount->GetComponent<SnapperHolder>()) {
            holder->m_HoldingObject = true;
        }
    }
}

void JeweleryMountOnly::ResetVisual() {
    MountOnly::ResetVisual();
    // The holder is reached through m_CurrentMount, so it is freed only if that is still set once
    // the base call returns.
    if (m_CurrentMount) {
        if (const Ref<SnapperHolder> holder = m_CurrentMount->GetComponent<SnapperHolder>()) {
            holder->m_HoldingObject = false;
        }
    }
}

// A reaction at the head.

void EmotionOnTrigger::OnZoneEnter(Collider& c) {
    const Ref<MovingObject> moving = Object().GetComponent<MovingObject>();
    if (!moving || !moving->m_IsDraggable) return;
    const Ref<HatTrigger> head = c.Object().GetComponent<HatTrigger>();
    if (!head || !head->m_Parent) return;
    Character& character = *head->m_Parent;
    // A character that is playing a sound keeps its present face, but its eyes still close below.
    if (!character.IsPlayingSound()) character.PlayFacialExpressionFast(m_Emotion, kNoColor);
    if (m_CloseEyes) character.CloseEyes();
}

// Does not ask whether the thing can still be dragged, so the eyes open again even if that changed
// while it was at the head.
void EmotionOnTrigger::OnZoneExit(Collider& c) {
    const Ref<HatTrigger> head = c.Object().GetComponent<HatTrigger>();
    if (head && head->m_Parent && m_CloseEyes) head->m_Parent->OpenEyes();
}

}  // namespace topsy
