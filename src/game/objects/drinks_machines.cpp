/*
 * Pours drinks with coroutines that switch a particle stream on, raise a container's level in
 * small steps, one a frame, and switch the stream off. The press starts one once a dropped fruit
 * is swallowed, the coffee button on a tap, and the cup holder when a snapped cup has glided in.
 * The press and the coffee button look for a container with a ray under the spout, while the
 * holder fills the cup it was given. Cups and glasses can vanish during a wait, so the routines
 * keep them as Refs and test them after resuming.
 */
#include "game/objects/drinks_machines.h"

#include "engine/animation/clip_player.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/instantiate.h"
#include "game/core/objects/small_behaviours.h"
#include "game/core/play_helpers.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

namespace {

/// The container straight under a stream's spout, if any.
Ref<FillWaterToGlass> ContainerUnder(const ParticleSystem& stream, LayerMask mask) {
    // The ray covers 0.1 to 0.6 below the stream's origin: for a stream at y 3, from 2.9 down to
    // 2.4. Only the object hit is asked for the component, so anything else standing in the way
    // gives null.
    const Vector2 spout = Vector2(stream.Object().Position()) - Vector2(0, 0.1f);
    const RayHit hit = Physics::Raycast(spout, {0, -1}, 0.5f, mask);
    return hit ? hit.Object()->GetComponent<FillWaterToGlass>() : nullptr;
}

// Takes the Ref by reference to clear it, so cutting twice, or cutting a sound that was never
// started, does nothing.
void CutSound(Ref<SceneObject>& shot) {
    if (shot) Destroy(shot);
    shot = nullptr;
}

void PlayClips(SceneObject& machine) {
    const Ref<ClipPlayer> clips = machine.GetComponent<ClipPlayer>();
    if (clips && clips->Find()) clips->Play();
}

}  // namespace

void JuiceMashine::Validate() const {
    for (const std::string_view child : {"Particle", "MovePosition", "MovePosition2"}) {
        if (!ChildNamed(Object(), child))
            throw std::invalid_argument("it needs a child \"" + std::string(child) + "\"");
    }
}

void JuiceMashine::OnSetup() {
    InteractableObject::OnSetup();
    SceneObject& self = Object();
    m_Particle = ChildNamed(self, "Particle")->GetComponent<ParticleSystem>();
    m_PreInMashinePosition = ChildNamed(self, "MovePosition");
    m_InMashinePosition = ChildNamed(self, "MovePosition2");
    if (const Ref<SceneObject> pivot = ChildNamed(self, "Pivot")) m_Animator = pivot->GetComponent<Animator>();
    if (m_Animator) m_Animator->SetEnabled(false);
    if (m_Particle) m_Particle->SetEmission(false);
}

// Ends the pouring sound if the machine goes while juice is still running.
void JuiceMashine::OnTeardown() {
    CutSound(m_Shot);
}

void JuiceMashine::ActionClick(Vector3 mousePosition) {
    PlaySound(m_SoundWork);
    if (m_Animator) m_Animator->SetEnabled(true);
    // StopAnimator is called by name, so renaming it means changing this string and the MESSAGES
    // list in the header as well.
    CallAfter("StopAnimator", 1);
    InteractableObject::ActionClick(mousePosition);
}

void JuiceMashine::StopAnimator() {
    if (m_Animator) m_Animator->SetEnabled(false);
}

// The zone handlers use both components without checking them, relying on this test.
bool JuiceMashine::IsFruit(const SceneObject& thing) {
    return HasTag(thing, {"Fruit", "Food", "FoodExchangable"}) && thing.GetComponent<GravityObject>() &&
           thing.GetComponent<ObjectColor>();
}

void JuiceMashine::OnZoneEnter(Collider& other) {
    SceneObject& fruit = other.Object();
    if (!IsFruit(fruit)) return;
    m_Color = fruit.GetComponent<ObjectColor>()->m_Color;
    const Ref<SceneObject> pressed = fruit;
    // Entering the zone presses nothing yet. The fruit gets a release handler under this machine's
    // key, and OnZoneExit takes it off again by the same key.
    fruit.GetComponent<GravityObject>()->AddEvent(ActionType::Up, Object(), {this, [this, pressed] { Press(pressed); }},
                                                  kReach);
}

void JuiceMashine::OnZoneExit(Collider& other) {
    SceneObject& fruit = other.Object();
    if (IsFruit(fruit)) fruit.GetComponent<GravityObject>()->RemoveEvent(ActionType::Up, Object());
}

void JuiceMashine::Press(Ref<SceneObject> fruit) {
    if (!fruit) return;
    // The juice is of the fruit that goes in, whatever else has passed through the machine since it came.
    if (const Ref<ObjectColor> color = fruit->GetComponent<ObjectColor>()) m_Color = color->m_Color;
    // Gravity goes off before the swallowing starts, so that the fruit does not fall while it is
    // being moved.
    if (const Ref<GravityObject> gravity = fruit->GetComponent<GravityObject>()) gravity->EnableGravity(false);
    SwallowInto(*fruit, m_PreInMashinePosition, m_InMashinePosition, nullptr, {this, [this, fruit] {
                                                                                   StartPausingRoutine(MakeJuice());
                                                                                   if (fruit) Destroy(fruit);
                                                                               }});
}

Routine JuiceMashine::MakeJuice() {
    if (m_Animator) m_Animator->SetEnabled(true);
    // The stream takes the colour before the wait and the glass later takes it from the stream, so
    // a fruit that merely enters the zone during that second does not change the drink.
    if (m_Particle) m_Particle->color = m_Color;
    PlaySound(m_SoundWork);
    co_await Seconds(1);
    if (m_Animator) m_Animator->SetEnabled(false);
    if (!m_Particle) co_return;
    m_Particle->SetEmission(true);
    // m_Shot holds a single sound, so one left from a pour still running is cut before it is
    // replaced.
    CutSound(m_Shot);
    m_Shot = StartSoundShot(m_SoundRun);
    // Looked up once, as the stream starts: a glass put under the spout later gets nothing from
    // this pour.
    Ref<FillWaterToGlass> glass = ContainerUnder(*m_Particle, m_MaskWater);
    if (glass) {
        glass->SetColor(m_Particle->color);
        // 51 steps of 0.02: about a second.
        for (float poured = 0; poured <= 1 && glass; poured += 0.02f) {
            glass->SetWaterLevel(0.02f);
            co_await NextFrame();
        }
    } else {
        co_await Seconds(1);
    }
    CutSound(m_Shot);
    m_Particle->SetEmission(false);
}

// OnSetup and CreateCup use the parent and the reference cup without a null check, so both must
// exist beforehand.
void CoffeBoxButton::Validate() const {
    const Ref<SceneObject> machine = Object().Parent();
    if (!machine || !ChildNamed(*machine, "CoffeCupReference") || !ChildNamed(*machine, "Particle"))
        throw std::invalid_argument("its machine needs the children \"CoffeCupReference\" and \"Particle\"");
}

void CoffeBoxButton::OnSetup() {
    SceneObject& machine = *Object().Parent();
    m_Particle = ChildNamed(machine, "Particle")->GetComponent<ParticleSystem>();
    if (m_Particle) m_Particle->SetEmission(false);
    m_CoffeCupReference = ChildNamed(machine, "CoffeCupReference");
    // The resting place is read from the scene, and ActionUp returns the button to it.
    m_OffPosition = Object().LocalPosition();
    InteractableObject::OnSetup();
}

void CoffeBoxButton::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    Object().SetLocalPosition(m_OnPosition);
}

void CoffeBoxButton::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
    Object().SetLocalPosition(m_OffPosition);
}

void CoffeBoxButton::ActionClick(Vector3 mousePosition) {
    if (!m_Busy) {
        PlayClips(*Object().Parent());
        PlaySound(SoundType::CoffeMashine2);
        // Stays set until CreateCup has finished. Taps in between still reach the base class but
        // serve nothing.
        m_Busy = true;
        StartPausingRoutine(CreateCup());
    }
    InteractableObject::ActionClick(mousePosition);
}

Routine CoffeBoxButton::CreateCup() {
    co_await Seconds(kServeSeconds);
    if (m_Particle) {
        if (const Ref<FillWaterToGlass> under = ContainerUnder(*m_Particle, m_MaskWater)) {
            // Started alongside rather than awaited, so a container already under the spout fills
            // while the new cup is being served.
            StartPausingRoutine(EnableParticles(&under->Object()));
            co_await NextFrame();
        }
    }
    SceneObject& machine = *Object().Parent();
    const Ref<SceneObject> cup = Instantiate(
        m_CoffeCupReference,
        {.parent = machine, .position = m_CoffeCupReference->Position(), .rotation = Quaternion(1, 0, 0, 0)});
    if (cup) {
        cup->name = "CoffeeCup";
        if (const Ref<InteractableObject> touchable = cup->GetComponent<InteractableObject>()) {
            // The first press on the cup takes it off the machine. TakeCup then removes this
            // handler, so later presses leave the cup's parent alone.
            touchable->AddEvent(ActionType::Down, Object(), {this, [this, cup] { TakeCup(cup); }}, kPickReach);
        }
        cup->SetActive(true);
        // The serving slide authored on the cup; it switches itself off when it arrives.
        const Ref<TweenLocalPosition> slide = cup->GetComponent<TweenLocalPosition>();
        while (cup && slide && slide->IsEnabled()) co_await NextFrame();
        // Awaited, so the button stays busy until the cup is full: 1.5 seconds, the slide, 0.4
        // seconds, then about two seconds of pouring.
        if (cup) co_await EnableParticles(cup);
    }
    m_Busy = false;
}

// Moves the cup from the machine to the current floor's root, so that it no longer belongs to the
// machine.
void CoffeBoxButton::TakeCup(Ref<SceneObject> cup) {
    if (!cup) return;
    if (const Ref<SceneObject> root = CurrentFloorRoot()) cup->SetParent(root);
    if (const Ref<InteractableObject> touchable = cup->GetComponent<InteractableObject>())
        touchable->RemoveEvent(ActionType::Down, Object());
}

// Fills both the fresh cup and a container found under the spout. Without a glass component or a
// stream it ends before anything is switched on, and the cup's m_CanDrag is left as it was.
Routine CoffeBoxButton::EnableParticles(Ref<SceneObject> cup) {
    co_await Seconds(0.4f);
    Ref<FillWaterToGlass> glass = cup ? cup->GetComponent<FillWaterToGlass>() : nullptr;
    if (!glass || !m_Particle) co_return;
    m_Particle->SetEmission(true);
    m_Particle->color = m_Color;
    glass->SetColor(m_Color);
    // 101 steps of 0.01: about two seconds.
    for (float poured = 0; poured <= 1 && glass; poured += 0.01f) {
        glass->SetWaterLevel(0.01f);
        co_await NextFrame();
    }
    // A served cup can be taken once it is full.
    if (cup) {
        if (const Ref<GravityObject> gravity = cup->GetComponent<GravityObject>()) gravity->m_CanDrag = true;
    }
    m_Particle->SetEmission(false);
    PlaySound(SoundType::CoffeMashine3);
}

void DrinksMashineSnapperHolder::OnSetup() {
    SnapperHolder::OnSetup();
    if (m_Particle) m_Particle->SetEmission(false);
}

// Subtracts the cup's bottom centre, so that its base rather than its origin is lined up with the
// holder. With the holder at y 2, no offset and a bottom centre of -0.3, the target is y 2.3.
void DrinksMashineSnapperHolder::MoveToHolder(SceneObject& g, Vector3 offset, bool) {
    const ObjectBottom* bottom = g.GetComponent<ObjectBottom>().Get();
    Vector3 target = Object().Position() + offset - (bottom ? bottom->m_Center : Vector3(0));
    target.z -= 0.1f;
    const Ref<SceneObject> cup = g;
    TweenPosition::Begin(g, kGlideSeconds, target, g.Position(),
                         {this, [this, cup] { StartPausingRoutine(EnableParticles(cup)); }},
                         UITweener::Method::EaseInOut);
    // The parent link also tells EnableParticles that the cup is still here. It is set as the
    // glide begins, well before the routine first checks it.
    g.SetParent(Object());
}

Routine DrinksMashineSnapperHolder::EnableParticles(Ref<SceneObject> cup) {
    const Ref<SceneObject> machine = Object().Parent();
    if (m_Animate) {
        PlaySound(m_AnimationSound);
        if (machine) {
            if (const Ref<Animator> animator = machine->GetComponent<Animator>()) animator->Play("CoffeMashine");
        }
    }
    // The longer wait hangs on the machine object's name, so renaming that object shortens it to
    // half a second.
    co_await Seconds(machine && machine->name == "CoffeMashine" ? 1.9f : 0.5f);
    // A cup taken out or gone in the meantime gets nothing.
    if (!cup || cup->Parent() != Object()) co_return;
    const Ref<FillWaterToGlass> glass = cup->GetComponent<FillWaterToGlass>();
    if (!glass || !m_Particle) co_return;
    m_Particle->SetEmission(true);
    // An animated machine has already played its own sound, so the shot stays null, which CutSound
    // accepts.
    Ref<SceneObject> shot = m_Animate ? nullptr : StartSoundShot(m_FillSound);
    glass->SetColor(m_Particle->color);
    // Taking the cup out changes its parent and ends the pour at the next step: a cup removed
    // after 30 steps keeps those 30 and gets no more.
    for (float poured = 0; poured <= 1 && glass && cup->Parent() == Object(); poured += 0.01f) {
        glass->SetWaterLevel(0.01f);
        co_await NextFrame();
    }
    CutSound(shot);
    m_Particle->SetEmission(false);
    PlaySound(SoundType::CoffeMashine3);
}

void DrinksMashineButton::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    StartPausingRoutine(EnableParticles());
}

Routine DrinksMashineButton::EnableParticles() {
    if (m_Particle) m_Particle->SetEmission(true);
    // The sound is kept in a local, so each tap cuts the one it started.
    Ref<SceneObject> shot = StartSoundShot(m_SoundRun);
    co_await Seconds(1);
    CutSound(shot);
    if (m_Particle) m_Particle->SetEmission(false);
}

}  // namespace topsy
