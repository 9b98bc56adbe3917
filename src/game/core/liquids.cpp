/*
 * Moves a liquid level from one container to another and shows it, as a child that rises or as a
 * material's fill. Zone callbacks choose the target in `m_Glass`, ActionStay passes a little of
 * the level over on each call while the two are in reach, and parting or ActionUp ends the pour.
 * `m_Distance` marks a pour that has begun, so that the sound, the tilt and StartPour come once
 * per approach. The teapot works apart from this: it finds its pot with a ray below the spout and
 * has no level of its own to lose.
 */
#include "game/core/liquids.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/feeding.h"
#include "game/core/links.h"
#include "game/core/play_helpers.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

namespace {

bool IsMouth(const SceneObject& thing) {
    return static_cast<bool>(thing.GetComponent<FillableMouth>());
}

}  // namespace

void FillWaterToGlass::OnSetup() {
    InteractableObject::OnSetup();
    FindMaterial();
}

// The argument is a change, not a new level: at 0.9, adding 0.3 gives 1, and passing 0 keeps a
// level that is already in range.
void FillWaterToGlass::SetWaterLevel(float value) {
    m_Value = std::clamp(m_Value + value, 0.0f, 1.0f);
}

// Measured in the plane from a point 0.1 above this container, leaving depth out. A target 0.3 to
// the right and 0.4 above is about 0.42 from that point, and so within reach.
bool FillWaterToGlass::IsCloseEnough() const {
    if (!m_Glass) return false;
    const Vector3 lip = Object().Position() + Vector3(0, 0.1f, 0);
    return glm::length(Vector2(m_Glass->Object().Position() - lip)) < kPourReach;
}

// Can be called repeatedly with the same value: `m_Source` keeps a second sound from starting over
// the first, and is cleared so that the next pour starts a new one.
void FillWaterToGlass::PlayWaterSound(bool on) {
    if (on) {
        if (!m_Source) m_Source = StartSoundShot(SoundType::Water);
    } else if (m_Source) {
        Destroy(m_Source);
        m_Source = nullptr;
    }
}

namespace {

/// A turn that is already under way toward the same angles goes on rather than starting again.
void TurnTo(SceneObject& thing, Vector3 angles) {
    const Ref<TweenRotation> turning = thing.GetComponent<TweenRotation>();
    if (turning && turning->IsEnabled() && turning->to == angles) return;
    TweenRotation::Begin(thing, FillWaterToGlass::kTiltSeconds, angles);
}

}  // namespace

// A negative angle about z turns clockwise, so a target on the right gives -30 and one on the
// left, or none, gives 30.
void FillWaterToGlass::RotateToTarget() {
    const bool right = m_Glass && m_Glass->Object().Position().x > Object().Position().x;
    TurnTo(Object(), Vector3(0, 0, right ? -kTilt : kTilt));
}

void FillWaterToGlass::RotateToIdle() {
    // A cup in a character's hand stays as the hand holds it.
    if (const MountLink* mount = Object().GetInterface<MountLink>(); mount && mount->IsMounted()) return;
    TurnTo(Object(), Vector3(0));
}

// Answers true once, then false until something clears `m_Distance`.
bool FillWaterToGlass::IsCloseTrigger() {
    if (m_Distance) return false;
    m_Distance = true;
    return true;
}

void FillWaterToGlass::OnZoneEnter(Collider& other) {
    SceneObject& thing = other.Object();
    if (&thing == &Object()) return;
    const Ref<FillWaterToGlass> target = thing.GetComponent<FillWaterToGlass>();
    if (!target) return;
    // A container that may not give to others can still take a mouth as its target.
    if (!m_CanGiveWater && !IsMouth(thing)) return;
    // The first target is kept while it exists, so passing over a second container does not
    // redirect the pour.
    if (m_Glass) return;
    m_Glass = target;
    m_Entered = true;
}

// Tries the entry again after more than a second of contact, because a container that was already
// overlapping when `m_Glass` became free sends no new entry. The timer is shared by the colliders
// in the zone.
void FillWaterToGlass::OnZoneStay(Collider& other) {
    m_ColliderTimer += Time::kPhysicsStep;
    if (m_ColliderTimer <= 1) return;
    m_ColliderTimer = 0;
    OnZoneEnter(other);
}

void FillWaterToGlass::OnZoneExit(Collider& other) {
    // Leaving some other container's zone must not end the pour into the chosen one.
    if (!m_Pressed || !m_Glass || &other.Object() != &m_Glass->Object()) return;
    TweenRotation::Begin(Object(), kTiltSeconds, Vector3(0));
    PlayWaterSound(false);
    m_Glass->EndPour();
    m_Glass = nullptr;
    m_Entered = false;
    m_Distance = false;
}

void FillWaterToGlass::StopPouring() {
    if (m_Glass) m_Glass->EndPour();
    RotateToIdle();
    PlayWaterSound(false);
}

void FillWaterToGlass::ActionStay(Vector3 mousePosition) {
    InteractableObject::ActionStay(mousePosition);
    if (!m_Glass) {
        // The target was eaten or thrown away mid-pour.
        if (m_Distance) {
            m_Distance = false;
            m_Entered = false;
            RotateToIdle();
            PlayWaterSound(false);
        }
        return;
    }
    // From here on the target is known to exist. Whether it accepts liquid is asked on each call,
    // before distance is considered.
    FillWaterToGlass& target = *m_Glass;
    if (!(m_CanGiveWater || IsMouth(target.Object())) || !target.m_CanRecieveWater) return;
    if (IsCloseEnough()) {
        if (!m_Distance) {
            m_Distance = true;
            PlayWaterSound(true);
            RotateToTarget();
            target.StartPour();
        }
        // The colour goes over before the level, so that an empty target does not show its first
        // drops in an old colour.
        if (m_Material && target.m_Value < 1) target.SetColor(m_Material->color);
        if (target.m_Value < 1 && m_Value > 0) {
            // One unit a second: a frame of 0.02 seconds adds 0.02 to the target and takes 0.02
            // from this container, each clamped on its own.
            const float step = Time::Delta();
            target.SetWaterLevel(step);
            SetWaterLevel(-step);
            return;
        }
        // Reached when the target is full or this container is empty. `m_Distance` stays set, so
        // the pour does not begin anew while they remain close; this call repeats instead, which
        // is why TurnTo lets a running turn go on.
        StopPouring();
    } else if (m_Distance) {
        target.EndPour();
        m_Distance = false;
        RotateToIdle();
        PlayWaterSound(false);
    }
}

void FillWaterToGlass::ActionUp(Vector3 mousePosition) {
    // EndPour is sent even if no pour had begun, so an override must cope without a StartPour
    // before it. `m_Glass` is kept for the next press.
    if (m_Glass) m_Glass->EndPour();
    InteractableObject::ActionUp(mousePosition);
    PlayWaterSound(false);
    m_Distance = false;
    RotateToIdle();
}

void FillableWater::Validate() const {
    if (!ChildNamed(Object(), "PotWater")) throw std::invalid_argument("it needs a child \"PotWater\"");
}

void FillableWater::OnSetup() {
    OrderedObject::OnSetup();
    FindMaterial();
    m_Water = ChildNamed(Object(), "PotWater");
    // The child's starting place stands for empty, so it has to be read before SetWaterLevel moves
    // the child.
    if (m_Water) m_Empty = m_Water->LocalPosition();
    FindMaterial();
    // Adds nothing, but puts the child at the height of the level already in `m_Value`.
    SetWaterLevel(0);
}

void FillableWater::SetWaterLevel(float value) {
    FillWaterToGlass::SetWaterLevel(value);
    // A straight blend: with `m_Empty` at y 0 and `m_Full` at y 2, a level of 0.25 puts the water
    // at y 0.5.
    if (m_Water) m_Water->SetLocalPosition(m_Empty + (m_Full - m_Empty) * m_Value);
}

void FillableWater::SetColor(Color c) {
    if (!m_Water) return;
    if (const Ref<SpriteRenderer> sprite = m_Water->GetComponent<SpriteRenderer>()) sprite->color = c;
}

void FillableWaterGlass::FindMaterial() {
    const Ref<SceneObject> water = ChildNamed(Object(), "PotWater");
    const Ref<Renderer> renderer = water ? water->GetComponent<Renderer>() : nullptr;
    m_Material = renderer ? renderer->OwnMaterial() : nullptr;
    // Shows the stored level at once, since the fill is otherwise written when the level changes.
    if (m_Material) m_Material->fill = m_Value;
}

void FillableWaterGlass::SetWaterLevel(float value) {
    FillWaterToGlass::SetWaterLevel(value);
    if (m_Material) m_Material->fill = m_Value;
}

void FillableWaterGlass::SetColor(Color c) {
    // ActionStay reads this same material when the glass pours in its turn, so a received colour
    // is handed on.
    if (m_Material) m_Material->color = c;
}

void TeaPot::OnSetup() {
    GravityObject::OnSetup();
    if (!m_Particles) {
        if (const Ref<SceneObject> particle = ChildNamed(Object(), "Particle"))
            m_Particles = particle->GetComponent<ParticleSystem>();
    }
    if (m_Particles) m_Particles->SetEmission(false);
}

void TeaPot::OnTeardown() {
    // The sound is an object of its own, so it has to be ended along with the teapot.
    if (const Ref<SceneObject> shot = m_Pouring) Destroy(shot);
}

void TeaPot::ActionDown(Vector3 mousePosition) {
    GravityObject::ActionDown(mousePosition);
    TweenRotation::Begin(Object(), FillWaterToGlass::kTiltSeconds, Vector3(0, 0, kTilt));
    if (m_Particles) m_Particles->SetEmission(true);
}

void TeaPot::ActionStay(Vector3 mousePosition) {
    ProcessMovement(mousePosition);
    const Vector3 spout = (m_Particles ? m_Particles->Object().Position() : Object().Position()) - Vector3(0, 0.1f, 0);
    // The ray starts 0.1 below the particles, or below the teapot itself without them, and reaches
    // 0.5 further down. What it meets must carry a FillableWater; a FillableWaterGlass is not one.
    const RayHit hit = Physics::Raycast(Vector2(spout), {0, -1}, 0.5f, m_MaskWater);
    const Ref<FillableWater> pot = hit ? hit.Object()->GetComponent<FillableWater>() : nullptr;
    if (pot && pot->m_CanRecieveWater) {
        pot->SetColor(m_Color);
        pot->SetWaterLevel(Time::Delta());
        if (!m_Pouring) m_Pouring = StartSoundShot(SoundType::WaterPour);
    } else if (const Ref<SceneObject> shot = m_Pouring) {
        Destroy(shot);
        m_Pouring = nullptr;
    }
}

void TeaPot::ActionUp(Vector3 mousePosition) {
    GravityObject::ActionUp(mousePosition);
    TweenRotation::Begin(Object(), FillWaterToGlass::kTiltSeconds, Vector3(0));
    if (m_Particles) m_Particles->SetEmission(false);
    if (const Ref<SceneObject> shot = m_Pouring) Destroy(shot);
    m_Pouring = nullptr;
}

}  // namespace topsy
