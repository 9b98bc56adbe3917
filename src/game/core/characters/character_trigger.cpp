/*
 * Hangs things on a character's zones and takes them off again, driven by events registered on the
 * things themselves. A carried thing that enters a zone gets an Up action; letting go runs it,
 * which clears the zone, mounts the thing and registers a Down action for pulling it off. Both
 * actions are keyed by the trigger's object, so adding and removing have to use the same key.
 * m_MountedObject ties the paths together, and the frame step reads it to raise or lower the arm.
 * The body, hand, hat and shoe triggers override single steps of this path.
 */
#include "game/core/characters/character_trigger.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/characters/character.h"
#include "game/core/characters/mounts.h"
#include "game/core/objects/holding_object.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

namespace {

constexpr Color kClear{0, 0, 0, 0};

// Lands exactly on the target once it is within a step, so the equality test in OnFrame can end
// the blend: with a step of 0.1, 0.2 goes to 0.3 on the way to 1, and 0.95 goes to 1.
float Toward(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

bool HasComponentNamed(SceneObject& object, std::string_view className) {
    for (const Component& component : object.Components()) {
        if (component.Type().Is(className)) return true;
    }
    return false;
}

}  // namespace

void CharacterTrigger::OnSetup() {
    InteractableObject::OnSetup();
    if (const Ref<MountRefactor> item = m_MountedObject) {
        // Passing false mounts it quietly: no facial expression, and no sound or particles from
        // HatTrigger.
        MountObject(item.Get(), false);
        const Ref<SceneObject> key = Object();
        item->AddEvent(ActionType::Down, key,
                       {this,
                        [this, item, key] {
                            if (!item) return;
                            item->RemoveEvent(ActionType::Down, key);
                            ReleaseObject(*item, false);
                        }},
                       kReach);
    }
    const std::string& name = Object().name;
    // The side comes from the object's name, case-sensitively, and "Right" is tested first. Any
    // other name leaves m_HandLayer as it was.
    if (name.find("Right") != std::string::npos) {
        m_HandLayer = 2;
    } else if (name.find("Left") != std::string::npos) {
        m_HandLayer = 3;
    }
}

void CharacterTrigger::OnEnabled() {
    InteractableObject::OnEnabled();
    if (m_HandLayer == 0 || !m_Parent || !m_Parent->m_Animator) return;
    // OnFrame writes the weight only while it is changing, so a settled weight has to be handed to
    // the animator again here.
    m_Parent->m_Animator->SetLayerWeight(m_HandLayer + 2, m_CurrentHandWeight);
}

// Several triggers can sit on one object; without this test each would pass the same press on, and
// the character would get it more than once.
bool CharacterTrigger::Relays() const {
    return Object().GetInterface<CharacterTrigger>() == this;
}

void CharacterTrigger::RelayTo(void (InteractableObject::*action)(Vector3), Vector3 mousePosition) {
    if (!m_Parent || !Relays()) return;
    for (const Ref<InteractableObject>& touchable : m_Parent->Object().GetComponents<InteractableObject>()) {
        if (touchable && touchable->IsEnabled()) (touchable.Get()->*action)(mousePosition);
    }
}

void CharacterTrigger::ActionDown(Vector3 mousePosition) {
    RelayTo(&InteractableObject::ActionDown, mousePosition);
}

void CharacterTrigger::ActionStay(Vector3 mousePosition) {
    RelayTo(&InteractableObject::ActionStay, mousePosition);
}

void CharacterTrigger::ActionUp(Vector3 mousePosition) {
    RelayTo(&InteractableObject::ActionUp, mousePosition);
}

void CharacterTrigger::OnZoneEnter(Collider& collider) {
    // While the character itself is being carried, its zones make no offers.
    if (!m_Parent || m_Parent->m_Pressed) return;
    for (const Ref<MountRefactor>& item : collider.Object().GetComponents<MountRefactor>()) {
        if (!item || !item->m_Pressed || std::ranges::find(m_AvailableTypes, item->m_Type) == m_AvailableTypes.end()) {
            continue;
        }
        // Set before the lock test below, so the hand reaches even for a thing that is then not
        // offered.
        if (item->IsArmsUp()) m_HandTarget = item;
        if (dynamic_cast<AnimatingMount*>(item.Get()) && m_Parent->m_LockedAnimation) {
            EngineLog::Info("cant add on locked");
            continue;
        }
        OfferMount(*item);
    }
}

// Repeats the entry check when the timer runs out, so a thing that was refused on entering, for
// instance because the animation was locked, can still be offered while it stays.
void CharacterTrigger::OnZoneStay(Collider& collider) {
    m_Timer -= Time::kPhysicsStep;
    if (m_Timer >= 0) return;
    OnZoneEnter(collider);
    m_Timer = 1;
}

void CharacterTrigger::OnZoneExit(Collider& collider) {
    if (!m_Parent || m_Parent->m_Pressed) return;
    for (const Ref<MountRefactor>& item : collider.Object().GetComponents<MountRefactor>()) {
        // Withdraws the offer, so letting go outside the zone does not mount the thing.
        // m_HandTarget stays set; OnFrame lowers the hand by distance.
        if (item) item->RemoveEvent(ActionType::Up, Object());
    }
}

void CharacterTrigger::OfferMount(MountRefactor& item) {
    const Ref<MountRefactor> offered = item;
    item.AddEvent(ActionType::Up, Object(),
                  {this,
                   [this, offered] {
                       if (offered) MountOnRelease(*offered, Object());
                   }},
                  kReach);
}

void CharacterTrigger::MountOnRelease(MountRefactor& item, Ref<SceneObject> key) {
    // Has to come before MountObject, which overwrites m_MountedObject and with it the handle to
    // the old thing. Passing true lets the body and hand triggers empty each other.
    RemoveCurrentMount(&item, true);
    MountObject(&item, true);
    const Ref<MountRefactor> worn = item;
    // Keyed by the trigger, so that whoever takes the thing off also takes away the way to pull it off here.
    item.AddEvent(ActionType::Down, key,
                  {this,
                   [this, worn, key] {
                       EngineLog::Info("event");
                       if (!worn) return;
                       worn->RemoveEvent(ActionType::Down, key);
                       ReleaseObject(*worn, false);
                   }},
                  kPullReach);
    if (item.IsArmsUp()) FlipHand(true);
}

// Gravity and ordering are switched off while the thing hangs here; RemoveCurrentMount and
// ReleaseObject switch them on again. Both also ignore a thing whose m_IsMounted is not set.
void CharacterTrigger::MountObject(MountRefactor* mount, bool playExpression) {
    if (!mount) return;
    mount->EnableOrder(false);
    mount->SetParent(&Object());
    mount->ApplyMountVisual(*this);
    mount->EnableGravity(false);
    mount->MountSound();
    mount->m_IsMounted = true;
    if (mount->m_Emotion != ExpressionType::Neutral && playExpression && m_Parent) {
        m_Parent->PlayFacialExpression(mount->m_Emotion, kClear);
    }
    m_MountedObject = mount;
}

// Takes off any kind when `nextMount` is null. m_MountedObject is left set: MountOnRelease
// overwrites it right after, and the body and hand overrides clear it on the other trigger.
void CharacterTrigger::RemoveCurrentMount(MountRefactor* nextMount, bool) {
    const Ref<MountRefactor> item = m_MountedObject;
    if (!item || !item->m_IsMounted) return;
    if (nextMount && nextMount->m_Type != item->m_Type) return;
    EngineLog::Info("remove mount " + item->Object().Describe());
    // Without this, a later press on the dropped thing would still run this trigger's pull-off
    // action.
    item->RemoveEvent(ActionType::Down, Object());
    item->EnableGravity(true);
    item->EnableOrder(true);
    // It falls among the things of the character's floor, not of the character.
    const Ref<SceneObject> root = CharacterFloorRoot();
    item->Object().SetParent(root ? root : Ref<SceneObject>());
    item->ResetVisual(this);
    item->SetFloor(CharacterFloor());
    TweenMountDown(item->Object(), Vector3(0));
    if (item->IsArmsUp()) FlipHand(false);
}

void CharacterTrigger::ReleaseObject(MountRefactor& mount, bool force) {
    EngineLog::Info("realease " + mount.Object().Describe());
    if (!mount.m_IsMounted || (!force && !mount.m_CanUnmount)) return;
    if (mount.IsArmsUp()) FlipHand(false);
    mount.SetFloor(CharacterFloor());
    if (const Ref<SceneObject> root = CharacterFloorRoot()) mount.Object().SetParent(root);
    mount.EnableGravity(true);
    mount.EnableOrder(true);
    mount.ResetVisual(this);
    // A trigger that took a second thing beside this one keeps that.
    if (m_MountedObject == &mount) m_MountedObject = nullptr;
}

// A call for a thing that this trigger no longer holds changes nothing.
void CharacterTrigger::ForgetMount(MountRefactor& mount) {
    if (m_MountedObject != &mount) return;
    m_MountedObject = nullptr;
    if (mount.IsArmsUp()) FlipHand(false);
    // With neither a mount nor a hand target OnFrame keeps the last target weight, so the arm
    // would stay raised without this.
    m_HandWeightTarget = 0;
    if (m_Parent) mount.UndoOnCharacter(*m_Parent);
}

// Finds the ground with a ray cast down from the character's height at the thing's x, then
// corrects for where the thing's bottom lies. With the character at 2, a hit 1.5 below and a
// bottom centre at -0.25, y is 2 - 1.5 + 0.25 = 0.75. Without a hit the distance counts as 0.
void CharacterTrigger::TweenMountDown(SceneObject& g, Vector3 offset) {
    const Ref<GravityObject> gravity = g.GetComponent<GravityObject>();
    const Vector3 character = m_Parent ? m_Parent->Object().Position() : Object().Position();
    const RayHit hit = Physics::Raycast({g.Position().x, character.y}, {0, -1}, GravityManager::kRayLength,
                                        gravity ? gravity->m_Mask : LayerMask::Of(kGroundLayer));
    const ObjectBottom* bottom = g.GetComponent<ObjectBottom>().Get();
    float y = character.y - (hit ? hit.distance : 0) - (bottom ? bottom->m_Center.y : 0);
    if (const CameraControll* camera = App::Instance ? App::Instance->m_Camera.Get() : nullptr) {
        const Rect rect = camera->GetCurrentFloorRect();
        if (Object().Position().y < rect.y) y = rect.y + 0.2f;
    }
    UITweener::OnFinished landed;
    if (gravity) {
        // Gravity is applied only when the tween has finished. The handle is tested again because
        // the thing may be gone by then.
        landed = {gravity.Get(), [gravity] {
                      if (gravity) gravity->ApplyGravity(true);
                  }};
    }
    TweenPosition::Begin(g, kDownSeconds, {g.Position().x, y, character.z - 0.1f}, g.Position() + offset, landed,
                         UITweener::Method::EaseOut);
}

void CharacterTrigger::FlipHand(bool flipped) {
    if (const Ref<SceneObject> hand = Object().Find("Hand")) {
        if (const Ref<SpriteRenderer> sprite = hand->GetComponent<SpriteRenderer>()) sprite->flipY = flipped;
    }
}

// The character's own floor wins; a negative one falls back to the camera's floor, and without a
// camera to 0.
int CharacterTrigger::CharacterFloor() const {
    if (m_Parent && m_Parent->GetFloor() >= 0) return m_Parent->GetFloor();
    return App::Instance && App::Instance->m_Camera ? App::Instance->m_Camera->GetFloor() : 0;
}

Ref<SceneObject> CharacterTrigger::CharacterFloorRoot() const {
    const CameraControll* camera = App::Instance ? App::Instance->m_Camera.Get() : nullptr;
    return camera ? camera->GetFloorObject(CharacterFloor()) : nullptr;
}

void CharacterTrigger::OnFrame() {
    if (m_HandLayer == 0 || !m_Parent || !m_Parent->m_Animator) return;
    if (m_MountedObject) {
        // The arm holds up only what is held up; a cup hangs from a lowered hand.
        m_HandWeightTarget = m_MountedObject->IsArmsUp() ? 1.0f : 0.0f;
    } else if (m_HandTarget) {
        // Between 0.5 and 0.8 the target keeps its last value, so the hand does not flicker at a
        // single limit: a thing approaching at 0.7 leaves it down, but one that has been at 0.4
        // and moves back to 0.7 keeps it half raised.
        const float distance = glm::length(Vector2(Object().Position() - m_HandTarget->Object().Position()));
        if (distance < 0.5f) {
            m_HandWeightTarget = 0.5f;
        } else if (distance > 0.8f) {
            m_HandWeightTarget = 0;
        }
    }
    if (m_CurrentHandWeight == m_HandWeightTarget) return;
    const Character& character = *m_Parent;
    if (!character.m_AnimationStateName.empty() && character.m_AnimationStateName != "Idle" &&
        character.m_AnimationStateValue) {
        // A running animation other than Idle pulls the weight towards 0. For a mounted thing the
        // target is worked out afresh each frame, so the arm rises again afterwards.
        m_HandWeightTarget = 0;
    }
    // At 3 per second a full raise from 0 to 1 takes a third of a second; a frame of 0.02 seconds
    // moves it by 0.06.
    m_CurrentHandWeight = Toward(m_CurrentHandWeight, m_HandWeightTarget, 3 * Time::Delta());
    m_Parent->m_Animator->SetLayerWeight(m_HandLayer + 2, m_CurrentHandWeight);
    m_Parent->RecalculateAnimator(m_HandWeightTarget > 0);
}

void CharacterTriggerBody::RemoveCurrentMount(MountRefactor* nextMount, bool callFromSelf) {
    CharacterTrigger::RemoveCurrentMount(nextMount, false);
    // The hands are called with false and stop at this same test in their own override; otherwise
    // body and hands would call each other without end.
    if (!callFromSelf) return;
    if (m_Parent) {
        if (!m_LeftTrigger) m_LeftTrigger = m_Parent->m_LeftTrigger;
        if (!m_RightTrigger) m_RightTrigger = m_Parent->m_RightTrigger;
    }
    for (const Ref<CharacterTrigger>& hand : {m_LeftTrigger, m_RightTrigger}) {
        if (!hand) continue;
        // Null takes off whatever the hand holds, even when the body's own thing stayed on because
        // its kind differs.
        hand->RemoveCurrentMount(nullptr, false);
        hand->m_MountedObject = nullptr;
    }
}

// The mirror of the body's override: the hand clears itself by kind, then empties the body
// whatever hangs there.
void CharacterTriggerHand::RemoveCurrentMount(MountRefactor* nextMount, bool callFromSelf) {
    CharacterTrigger::RemoveCurrentMount(nextMount, false);
    if (!callFromSelf) return;
    if (!m_BodyTrigger && m_Parent) m_BodyTrigger = m_Parent->m_BodyTrigger;
    if (!m_BodyTrigger) return;
    m_BodyTrigger->RemoveCurrentMount(nullptr, false);
    m_BodyTrigger->m_MountedObject = nullptr;
}

bool CharacterTriggerHand::IsHoldingShopBag() const {
    return m_MountedObject && HasComponentNamed(m_MountedObject->Object(), "ShopCart");
}

// Does nothing unless the held thing has a "HoldParent" child with a HoldingObject and `g` has a
// GravityObject.
void CharacterTriggerHand::MoveToShopBag(SceneObject& g) {
    if (!m_MountedObject) return;
    const Ref<SceneObject> parent = m_MountedObject->Object().Find("HoldParent");
    const Ref<HoldingObject> bag = parent ? parent->GetComponent<HoldingObject>() : nullptr;
    const Ref<GravityObject> thing = g.GetComponent<GravityObject>();
    if (!bag || !thing) return;
    bag->m_HoldingObjects.push_back(thing);
    bag->MoveToHold(*thing);
}

void CharacterTriggerHand::OfferMount(MountRefactor& item) {
    const Ref<MountRefactor> offered = item;
    item.AddEvent(ActionType::Up, Object(),
                  {this,
                   [this, offered] {
                       if (!offered) return;
                       // Tested at release rather than when the offer is made, so a bag picked up
                       // or put down in between counts. A thing that goes into the bag is not
                       // mounted and gets no pull-off action.
                       if (IsHoldingShopBag()) {
                           MoveToShopBag(offered->Object());
                       } else {
                           MountOnRelease(*offered, Object());
                       }
                   }},
                  kReach);
}

void HatTrigger::MountObject(MountRefactor* mount, bool playExpression) {
    // Mounting comes first, so the particles below appear where the hat now sits rather than where
    // it was let go.
    CharacterTrigger::MountObject(mount, playExpression);
    if (!mount || !playExpression || !App::Instance) return;
    if (App::Instance->m_Sounds) App::Instance->m_Sounds->PlayOneShot(SoundType::WearClothes);
    if (App::Instance->m_Particles) {
        App::Instance->m_Particles->CreateParticle(ParticleType::ClothesWear,
                                                   mount->Object().Position() + Vector3(0, 0, -0.2f), 2);
    }
}

// The legs and the shoe's settings have to be ready before the base setup, because that is what
// mounts the shoes.
void ShoeTrigger::OnSetup() {
    if (const Ref<SceneObject> body = Object().Parent()) {
        if (!m_LeftLeg) m_LeftLeg = body->Find("Body1/LeftLeg1 1/LeftLeg2 1/LeftLeg3 1");
        if (!m_RightLeg) m_RightLeg = body->Find("Body1/RightLeg1 1/RightLeg2 1/RightLeg3 1");
    }
    if (m_MountedObject) {
        if (ShoeMount* shoes = dynamic_cast<ShoeMount*>(m_MountedObject.Get())) {
            shoes->Init();
            // Worn from the start, they go on without a puff.
            shoes->m_EnableParticles = false;
        }
    }
    CharacterTrigger::OnSetup();
}

void ShoeTrigger::TweenMountDown(SceneObject& g, Vector3) {
    const ObjectBottom* bottom = g.GetComponent<ObjectBottom>().Get();
    // With the trigger at a height of 1 and a bottom centre at -0.1, the shoes stand at 1 - 0.3 +
    // 0.1 = 0.8. The offset is ignored, as nothing is animated.
    const Vector3 point = Object().Position() - Vector3(0, 0.3f, 0) - (bottom ? bottom->m_Center : Vector3(0));
    const Ref<OrderedObject> ordered = g.GetComponent<OrderedObject>();
    g.SetPosition(ordered ? ordered->GetOrderedPosition(point, ZLayer::Idle, CharacterFloor()) : point);
}

}  // namespace topsy
