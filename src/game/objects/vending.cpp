/*
 * Runs three machines that hand things out: a column of drinks, a machine that swaps one food for
 * another, and a box that gives one portion at a time. A tap, or for the exchanger a food let go
 * near it, starts the work, and m_CanCreate or m_CanChange keeps a second serving out until the
 * machine is ready again. Drinks and sweets wait with a Down event; the first press moves them to
 * the current floor's root and removes that event. The Validate methods name the children that
 * later steps use without a check, so their conditions have to hold first.
 */
#include "game/objects/vending.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/play_helpers.h"
#include "game/core/tweens/transform_tweens.h"
#include "game/objects/dispensers.h"

namespace topsy {

namespace {

void PlayClips(SceneObject& machine) {
    const Ref<ClipPlayer> clips = machine.GetComponent<ClipPlayer>();
    if (clips && clips->Find()) clips->Play();
}

}  // namespace

// OnSetup uses the parent and indexes three drinks without a check, so these conditions must hold
// before it runs. "Particle1" and "Particle2" are not asked for, since AnimateParticles passes
// over a missing one.
void DrinkBoxGroup::Validate() const {
    const Ref<SceneObject> machine = Object().Parent();
    if (m_Drinks.size() != 3) throw std::invalid_argument("it needs three drinks, front first");
    if (!ChildNamed(Object(), "DrinkReference")) throw std::invalid_argument("it needs a child \"DrinkReference\"");
    if (!machine || !ChildNamed(*machine, "DropTarget"))
        throw std::invalid_argument("its machine needs a child \"DropTarget\"");
}

void DrinkBoxGroup::OnSetup() {
    InteractableObject::OnSetup();
    SceneObject& machine = *Object().Parent();
    m_DropTarget = ChildNamed(machine, "DropTarget");
    m_Particle1 = ChildNamed(machine, "Particle1");
    m_Particle2 = ChildNamed(machine, "Particle2");
    m_DrinkReference = ChildNamed(Object(), "DrinkReference");
    // The column and its drinks are not ordered until a drink drops, but they belong to their floor.
    FindFloor(Object().Position());
    for (const Ref<SceneObject>& drink : m_Drinks) {
        if (const Ref<OrderedObject> ordered = drink->GetComponent<OrderedObject>()) ordered->SetFloor(GetFloor());
    }
    // The three places of the column, front first, are read once from the drinks as they are laid
    // out. CreateDrink later sends the drinks to these fixed values, so the column does not drift
    // however many are served.
    v1 = m_Drinks[0]->LocalPosition();
    v2 = m_Drinks[1]->LocalPosition();
    v3 = m_Drinks[2]->LocalPosition();
}

void DrinkBoxGroup::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    if (!m_CanCreate) return;
    m_CanCreate = false;
    StartPausingRoutine(Animate());
    PlaySound(m_Sound);
}

Routine DrinkBoxGroup::Animate() {
    if (const Ref<Animator> animator = Object().Parent()->GetComponent<Animator>()) animator->Play("DrinksMashine");
    co_await Seconds(kDispenseSeconds);
    CreateDrink();
    // The column is ready again once it has moved up, whatever became of its drinks.
    co_await Seconds(kShiftSeconds);
    m_CanCreate = true;
}

// With A, B and C in the column, A leaves and the list becomes B, C and a new D. D stands at v3 at
// once, while B slides from v2 to v1 and C from v3 to v2. Both are first put on their exact
// starting place, wherever an earlier tween left them.
void DrinkBoxGroup::CreateDrink() {
    const Ref<SceneObject> front = m_Drinks[0];
    m_Drinks[0] = m_Drinks[1];
    m_Drinks[1] = m_Drinks[2];
    m_Drinks[2] = Instantiate(m_DrinkReference, {.parent = Object()});
    if (m_Drinks[2]) {
        m_Drinks[2]->name = "Drink";
        m_Drinks[2]->SetLocalPosition(v3);
        m_Drinks[2]->SetLocalRotation(Quaternion(1, 0, 0, 0));
        m_Drinks[2]->SetActive(true);
        if (const Ref<OrderedObject> ordered = m_Drinks[2]->GetComponent<OrderedObject>())
            ordered->SetFloor(GetFloor());
    }
    if (m_Drinks[0]) {
        m_Drinks[0]->SetLocalPosition(v2);
        TweenLocalPosition::Begin(*m_Drinks[0], kShiftSeconds, v1, UITweener::Method::Linear);
    }
    if (m_Drinks[1]) {
        m_Drinks[1]->SetLocalPosition(v3);
        TweenLocalPosition::Begin(*m_Drinks[1], kShiftSeconds, v2, UITweener::Method::Linear);
    }
    if (!front) return;
    if (const Ref<GravityObject> drink = front->GetComponent<GravityObject>()) AnimateFalling(*drink);
    front->ForEach<Collider>([](Collider& collider) {
        if (!collider.IsZone()) collider.SetEnabled(true);
    });
}

Vector3 DrinkBoxGroup::GetRandomOffset() const {
    return {Random::Range(-m_RandomWidth, m_RandomHeight), Random::Range(0.0f, m_RandomHeight), 0};
}

// Drops the drink and lays it on its side. The flight takes a third of a second whatever its
// length, but the turn takes an eighth of a second per unit of height above the ground: from a
// height of 4 it runs 0.5 seconds and outlasts the flight. Without ground below, the distance and
// the turn's duration are 0.
void DrinkBoxGroup::AnimateFalling(GravityObject& g) {
    SceneObject& drink = g.Object();
    const ObjectBottom* bottom = g.GetBottom();
    const Vector3 feet = bottom ? bottom->GetCenterPoint() : drink.Position();
    const RayHit hit = Physics::Raycast(Vector2(feet), {0, -1}, 100, g.m_Mask);
    const float distance = hit ? glm::length(hit.point - Vector2(feet)) : 0;
    // The way from origin to feet is taken off, so that the feet and not the origin reach the
    // target. With the origin at height 5, the feet at 4.5 and the target at 1, the origin ends at
    // 1.5 and the feet at 1. The depth stays as it was during the flight.
    Vector3 target = m_DropTarget->Position() + GetRandomOffset() - (feet - drink.Position());
    target.z = drink.Position().z;
    const Ref<GravityObject> falling = g;
    TweenPosition::Begin(drink, 1.0f / 3, target, drink.Position(),
                         {this, [this, falling, distance] { Landed(falling, distance); }}, UITweener::Method::EaseIn);
    TweenRotation::Begin(drink, distance * 0.125f, Vector3(0, 0, -90));
}

void DrinkBoxGroup::Landed(Ref<GravityObject> drink, float distance) {
    if (!drink) return;
    drink->DropSound();
    StartPausingRoutine(AnimateParticles());
    drink->EnableOrder(true);
    drink->OrderObject(ZLayer::Idle);
    // The first press goes to Taken, which removes this event again. The distance is passed along
    // so that standing up takes as long as lying down did.
    drink->AddEvent(ActionType::Down, Object(), {this, [this, drink, distance] { Taken(drink, distance); }},
                    kPickReach);
}

void DrinkBoxGroup::Taken(Ref<GravityObject> drink, float distance) {
    if (!drink) return;
    SceneObject& it = drink->Object();
    if (const Ref<SceneObject> root = CurrentFloorRoot()) it.SetParent(root);
    TweenRotation::Begin(it, distance * 0.125f, Vector3(0));
    drink->RemoveEvent(ActionType::Down, Object());
}

Routine DrinkBoxGroup::AnimateParticles() {
    if (m_Particle1) m_Particle1->SetActive(true);
    if (m_Particle2) m_Particle2->SetActive(true);
    co_await Seconds(1);
    if (m_Particle1) m_Particle1->SetActive(false);
    if (m_Particle2) m_Particle2->SetActive(false);
}

bool ChangableObject::IsInputEqual(const SceneObject& food) const {
    const Ref<SpriteRenderer> sprite = food.GetComponent<SpriteRenderer>();
    return sprite && m_Input && sprite->sprite == m_Input;
}

// Deals the outputs in turn: with three of them the calls give 0, 1, 2 and then 0 again. The index
// is put right before it is used, so a value out of range, a negative one included, starts over at
// 0.
Asset<Template> ChangableObject::GetOutput() {
    if (m_Outputs.empty()) return nullptr;
    if (m_Index >= static_cast<int>(m_Outputs.size()) || m_Index < 0) m_Index = 0;
    return m_Outputs[static_cast<std::size_t>(m_Index++)];
}

// A rule with no outputs would match and swallow the food for nothing, since GetOutput then
// returns null; a rule without an input could not match at all.
void FoodExchanger::Validate() const {
    for (const ChangableObject& rule : m_Changables) {
        if (rule.m_Outputs.empty()) throw std::invalid_argument("the rule \"" + rule.Name + "\" gives nothing");
        if (!rule.m_Input) throw std::invalid_argument("the rule \"" + rule.Name + "\" takes nothing");
    }
    if (!ChildNamed(Object(), "DestroyPosition") || !ChildNamed(Object(), "CreatePosition"))
        throw std::invalid_argument("it needs the children \"DestroyPosition\" and \"CreatePosition\"");
}

void FoodExchanger::OnSetup() {
    InteractableObject::OnSetup();
    SceneObject& self = Object();
    if (const Ref<SceneObject> flow = ChildNamed(self, "Particle_flow"))
        m_ParticleTop = flow->GetComponent<ParticleSystem>();
    if (const Ref<SceneObject> puff = ChildNamed(self, "Particle")) m_Particles = puff->GetComponent<ParticleSystem>();
    m_DestroyPosition = ChildNamed(self, "DestroyPosition");
    m_CreatePosition = ChildNamed(self, "CreatePosition");
    if (m_ParticleTop) m_ParticleTop->SetEmission(false);
    if (m_Particles) m_Particles->SetEmission(false);
}

void FoodExchanger::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    PlayClips(Object());
    StartPausingRoutine(AnimateParticle());
    PlaySound(m_Sound);
}

// The flow runs for the first 0.1 seconds, then both rest until 1.0, then the puff runs until 2.4.
// Both a tap and an exchange start it.
Routine FoodExchanger::AnimateParticle() {
    if (m_ParticleTop) m_ParticleTop->SetEmission(true);
    co_await Seconds(0.1f);
    if (m_ParticleTop) m_ParticleTop->SetEmission(false);
    co_await Seconds(0.9f);
    if (m_Particles) m_Particles->SetEmission(true);
    co_await Seconds(1.4f);
    if (m_Particles) m_Particles->SetEmission(false);
}

bool FoodExchanger::IsExchangeable(const SceneObject& thing) {
    return HasTag(thing, {"FoodExchangable", "FoodExchangableNoEat"});
}

void FoodExchanger::OnZoneEnter(Collider& other) {
    SceneObject& food = other.Object();
    if (!m_CanChange || !IsExchangeable(food)) return;
    const Ref<InteractableObject> touchable = food.GetComponent<InteractableObject>();
    if (!touchable) return;
    m_CurrentTargetObject = food;
    const Ref<SceneObject> released = food;
    touchable->AddEvent(ActionType::Up, Object(), {this, [this, released] { Released(released); }}, kReach);
}

void FoodExchanger::OnZoneExit(Collider& other) {
    SceneObject& food = other.Object();
    if (!m_CanChange || m_CurrentTargetObject != food) return;
    if (const Ref<InteractableObject> touchable = food.GetComponent<InteractableObject>())
        touchable->RemoveEvent(ActionType::Up, Object());
    m_CurrentTargetObject = nullptr;
}

void FoodExchanger::Released(Ref<SceneObject> food) {
    PlaySound(m_Sound);
    if (!food || !m_CanChange) return;
    bool matched = false;
    for (ChangableObject& rule : m_Changables) {
        // The rules are tried to the end without a break. If two match, the last one gives the
        // output, yet the turn of both moves on.
        if (!rule.IsInputEqual(*food)) continue;
        matched = true;
        m_CreateObject = rule.GetOutput();
    }
    if (!matched) return;
    // Lowered before the routine starts, so that a second food let go in the meantime is turned
    // away by the check above.
    m_CanChange = false;
    m_CurrentTargetObject = food;
    StartPausingRoutine(Exchange(food));
}

// Swallows, works and serves, and only then frees the machine. The plain reference to the food is
// kept in a block of its own so that it is not used after a wait; from there on the Ref is asked
// whether the food still exists.
Routine FoodExchanger::Exchange(Ref<SceneObject> food) {
    {
        SceneObject& it = *food;
        if (const Ref<GravityObject> gravity = it.GetComponent<GravityObject>()) gravity->EnableGravity(false);
        // Swallowed, a thing from a display leaves no copy behind.
        if (const Ref<ObjectInstanceCreator> dispenser = it.GetComponent<ObjectInstanceCreator>())
            Destroy(Ref<Component>(dispenser.Get()));
        const Vector3 at = it.Position();
        const Vector3 inside = m_DestroyPosition->Position();
        it.SetPosition({at.x, at.y, inside.z});
        TweenPosition::Begin(it, kSwallowSeconds, inside, it.Position(), nullptr, UITweener::Method::EaseInOut);
        TweenScale::Begin(it, 0.2f, it.LocalScale(), Vector3(0.1f), 0.1f, UITweener::Method::EaseIn);
    }
    co_await Seconds(kSwallowSeconds);
    if (food) Destroy(food);
    m_CurrentTargetObject = nullptr;
    AnimateMashine();
    co_await Seconds(kWorkSeconds);
    CreateObject();
    co_await Seconds(kServeSeconds);
    m_CanChange = true;
}

void FoodExchanger::AnimateMashine() {
    PlayClips(Object());
    StartPausingRoutine(AnimateParticle());
}

// m_CreateObject is emptied first, so that one match serves one output. The same random r shifts
// both start and landing: with r = 0.1 the thing appears and lands 0.1 further along x, and its
// path keeps its slant.
void FoodExchanger::CreateObject() {
    const Asset<Template> output = m_CreateObject;
    m_CreateObject = nullptr;
    if (!output) return;
    const Ref<SceneObject> floor = FloorRootOf(*this);
    const Ref<SceneObject> made = Instantiate(output, {.parent = floor});
    if (!made) return;
    // The template's own place, in the floor's coordinates, is where the output lands.
    const Vector3 landing = made->Position();
    const float r = Random::Range(-0.2f, 0.2f);
    const Vector3 start = m_CreatePosition->Position() + Vector3(r, 0, 0);
    made->SetPosition(start);
    made->SetRotation(Quaternion(1, 0, 0, 0));
    made->SetActive(true);
    TweenScale::Begin(*made, kServeSeconds, Vector3(0.1f), Vector3(1), 0, UITweener::Method::EaseOut);
    TweenPosition::Begin(*made, kServeSeconds, landing + Vector3(r, 0, 0), start, nullptr,
                         UITweener::Method::EaseInOut);
}

void SweetsBox::Validate() const {
    if (!ChildNamed(Object(), "SweetsReference")) throw std::invalid_argument("it needs a child \"SweetsReference\"");
}

void SweetsBox::OnSetup() {
    m_SweetsReference = ChildNamed(Object(), "SweetsReference");
}

void SweetsBox::OnFrame() {
    // A portion that is gone before it was taken does not keep the box waiting.
    if (!m_CanCreate && !m_Portion) m_CanCreate = true;
}

void SweetsBox::ActionClick(Vector3 mousePosition) {
    if (m_CanCreate) {
        PlaySound(SoundType::NuttsMachine);
        CreateSweets();
        // The flag falls even if no portion could be made; m_Portion is then empty, and OnFrame
        // raises the flag again.
        m_CanCreate = false;
    }
    InteractableObject::ActionClick(mousePosition);
}

void SweetsBox::CreateSweets() {
    const Ref<SceneObject> portion = Instantiate(
        m_SweetsReference,
        {.parent = Object(), .position = m_SweetsReference->Position(), .rotation = Quaternion(1, 0, 0, 0)});
    if (!portion) return;
    portion->name = "Sweets";
    m_Portion = portion;
    // Waiting in the box, the portion already belongs to the box's floor, as the vending machine's drinks do.
    if (GetFloor() < 0) FindFloor(Object().Position());
    if (const Ref<OrderedObject> ordered = portion->GetComponent<OrderedObject>()) ordered->SetFloor(GetFloor());
    if (const Ref<TweenLocalPosition> slide = portion->GetComponent<TweenLocalPosition>()) {
        slide->onFinished = {portion, [portion] {
                                 if (!portion) return;
                                 PlayClips(*portion);
                                 if (const Ref<OrderedObject> ordered = portion->GetComponent<OrderedObject>())
                                     ordered->EnableOrder(true);
                             }};
    }
    if (const Ref<GravityObject> gravity = portion->GetComponent<GravityObject>()) {
        gravity->AddEvent(ActionType::Down, Object(), {this, [this, portion] { Taken(portion); }}, kPickReach);
    }
    // Shown last, once the end of the slide and the press event are in place, so that neither can
    // be missed.
    portion->SetActive(true);
}

// Frees the box before looking at the portion, so that a lost one cannot block it. The event is
// removed so that later presses do not repeat the move, and gravity is switched on here, as the
// portion leaves the box.
void SweetsBox::Taken(Ref<SceneObject> portion) {
    m_CanCreate = true;
    m_Portion = nullptr;
    if (!portion) return;
    if (const Ref<SceneObject> root = CurrentFloorRoot()) portion->SetParent(root);
    if (const Ref<GravityObject> gravity = portion->GetComponent<GravityObject>()) {
        gravity->RemoveEvent(ActionType::Down, Object());
        gravity->EnableGravity(true);
    }
}

}  // namespace topsy
