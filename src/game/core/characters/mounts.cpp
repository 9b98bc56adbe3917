/*
 * Poses worn and held things on a character's trigger, restores them when they come off, and seats
 * characters in holders. For a worn thing, SetParent chooses what it hangs from, and
 * ApplyMountVisual then writes a pose local to that parent, so the parent has to be settled first.
 * ResetVisual gives back the scene rotation and scale, while UndoOnCharacter takes back what was
 * set on the wearer. A seat works through events instead: letting a character go over it leads to
 * SnapDelegate, and the next press on the character runs StandUp.
 */
#include "game/core/characters/mounts.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/characters/character.h"
#include "game/core/characters/character_trigger.h"

namespace topsy {

namespace {

constexpr Color kClear{0, 0, 0, 0};

// The values count from the parent at the time of the call, so to pose a thing under a new parent,
// change the parent first.
void SetLocalPose(SceneObject& object, Vector3 position, Vector3 rotation, Vector3 scale) {
    object.SetLocalAngles(rotation);
    object.SetLocalScale(scale);
    object.SetLocalPosition(position);
}

}  // namespace

// The base.

void MountRefactor::OnBuilt() {
    GravityObject::OnBuilt();
    // Taken before OnSetup because a trigger may pose the thing in between, and its local angles
    // and scale would then be the worn ones.
    m_InitRotation = Object().LocalAngles();
    m_InitScale = Object().LocalScale();
}

void MountRefactor::OnSetup() {
    GravityObject::OnSetup();
    // One that a trigger put on before it started keeps the pose it had in the scene as its own.
    if (m_IsMounted) return;
    m_InitRotation = Object().LocalAngles();
    m_InitScale = Object().LocalScale();
}

void MountRefactor::OnTeardown() {
    GravityObject::OnTeardown();
    if (m_IsMounted && m_Trigger) m_Trigger->ForgetMount(*this);
}

// Null without a trigger, and so also after ResetVisual has cleared it; overrides that need the
// wearer look it up before calling the base.
Character* MountRefactor::Wearer() const {
    return m_Trigger ? m_Trigger->m_Parent.Get() : nullptr;
}

void MountRefactor::SetParent(SceneObject* t) {
    Object().SetParent(t);
}

void MountRefactor::ApplyMountVisual(CharacterTrigger& ct) {
    m_Trigger = ct;
    m_IsMounted = true;
    SetLocalPose(Object(), m_Position, m_Rotation, m_Scale);
    EnableColliders(false);
}

// Turns the position half way round the y axis along with the thing itself: position (1, 2, 3)
// with a y angle of 30 becomes (-1, 2, -3) with 210.
void MountRefactor::ApplyReversedMountVisual(CharacterTrigger& ct) {
    m_Trigger = ct;
    m_IsMounted = true;
    SetLocalPose(Object(), {-m_Position.x, m_Position.y, -m_Position.z},
                 {m_Rotation.x, m_Rotation.y + 180, m_Rotation.z}, m_Scale);
    EnableColliders(false);
}

void MountRefactor::ResetVisual(CharacterTrigger*) {
    m_Trigger = nullptr;
    Object().SetLocalAngles(m_InitRotation);
    // A pair of shoes carries its size on the two shoes, not on the root, so the root goes back to
    // 1 and m_InitScale is passed over.
    Object().SetLocalScale(Object().GetComponent<ShoeMount>() ? Vector3(1) : m_InitScale);
    m_IsMounted = false;
    EnableColliders(true);
}

void MountRefactor::MountSound() {
    if (m_HasMountSound && App::Instance && App::Instance->m_Sounds) App::Instance->m_Sounds->PlayOneShot(m_SoundType);
}

void MountRefactor::EnableColliders(bool value) {
    // What can be pulled off keeps its colliders, so that a press on it reaches it.
    if (m_CanUnmount) return;
    for (const Ref<Collider>& collider : Object().GetComponents<Collider>()) collider->SetEnabled(value);
}

// Animating things.

void AnimatingMount::ApplyMountVisual(CharacterTrigger& ct) {
    MountRefactor::ApplyMountVisual(ct);
    Character* character = ct.m_Parent.Get();
    if (!character) return;
    if (!m_AnimationStateName.empty()) character->SetAnimatorState(m_AnimationStateName, true);
    if (m_LockingAnimation) character->m_LockedAnimation = true;
}

void AnimatingMount::ResetVisual(CharacterTrigger* ct) {
    // Found before the base call, which clears m_Trigger and would make Wearer() return null. The
    // trigger passed in comes before the remembered one.
    Character* character = ct && ct->m_Parent ? ct->m_Parent.Get() : Wearer();
    MountRefactor::ResetVisual(ct);
    if (character) UndoOnCharacter(*character);
}

void AnimatingMount::UndoOnCharacter(Character& c) {
    if (m_LockingAnimation) c.m_LockedAnimation = false;
    if (!m_AnimationStateName.empty()) c.SetAnimatorState(m_AnimationStateName, false);
}

// Things held up.

void ArmsUpMount::OnSetup() {
    MountRefactor::OnSetup();
    // Follows the base so that the manual values replace those read from the scene, also when the
    // base returned early for a mounted thing.
    if (m_UseManualInitScale) m_InitScale = m_ManualInitScale;
    if (m_UseManualInitRotation) m_InitRotation = m_ManualInitRotation;
}

// Writes its own pose in place of the base's: y and z are negated on both hands, x on a mirrored
// left hand too. Position (1, 2, 3) at scale 1 gives (-1, -2, -3) at scale (-1, -1, 1) there, and
// (1, -2, -3) at (1, -1, 1) otherwise.
void ArmsUpMount::ApplyMountVisual(CharacterTrigger& ct) {
    m_Trigger = ct;
    m_IsMounted = true;
    const Vector3 s = m_Scale;
    const Vector3 p = m_Position;
    if (ct.Object().name == "LeftArm3 1" && m_UseMirroring) {
        SetLocalPose(Object(), {-p.x, -p.y, -p.z}, m_Rotation, {-s.x, -s.y, s.z});
    } else {
        SetLocalPose(Object(), {p.x, -p.y, -p.z}, m_Rotation, {s.x, -s.y, s.z});
    }
    EnableColliders(false);
}

void CustomArmsUpMount::ApplyMountVisual(CharacterTrigger& ct) {
    ApplyReversedMountVisual(ct);
    // On hand layer 2 this pose replaces the reversed one just written; the trigger, mounted flag
    // and colliders set by that call stay.
    if (ct.m_HandLayer == 2) SetLocalPose(Object(), m_CPosition, m_CRotation, m_CScale);
    EngineLog::Info("rotate");
}

// Beards.

void BeardMount::OnSetup() {
    MountRefactor::OnSetup();
    if (m_UseManualInitScale) m_InitScale = m_ManualInitScale;
}

void BeardMount::SetParent(SceneObject* t) {
    if (!t) return;
    if (const Ref<SceneObject> mouth = t->Find("Mouth")) Object().SetParent(mouth);
}

void BeardMount::ApplyMountVisual(CharacterTrigger& ct) {
    MountRefactor::ApplyMountVisual(ct);
    // Posed under the mouth, it then hangs from the head's holder, behind the mouth.
    if (const Ref<SceneObject> holder = ct.Object().Find("BeardParent")) Object().SetParent(holder);
}

// Glasses.

void GlassesMount::SetParent(SceneObject* t) {
    if (!t) return;
    if (const Ref<SceneObject> eyes = t->Find("Eyes")) Object().SetParent(eyes);
}

void GlassesMount::ApplyMountVisual(CharacterTrigger& ct) {
    m_Trigger = ct;
    m_IsMounted = true;
    // Relies on SetParent having hung the glasses under Eyes, whose EyesOpen child gives the
    // height. With m_Position (0, 0.5, 1) and EyesOpen at y 0.2 they sit at (0, 0.2, 1); without
    // that child m_Position.y stands.
    float y = m_Position.y;
    if (const Ref<SceneObject> eyes = Object().Parent()) {
        if (const Ref<SceneObject> open = eyes->Find("EyesOpen")) y = open->LocalPosition().y;
    }
    SetLocalPose(Object(), {m_Position.x, y, m_Position.z}, m_Rotation, m_Scale);
    EnableColliders(false);
}

// Things for one hand.

void MountToOtherHand::SetParent(SceneObject* t) {
    if (!t) return;
    if (m_HandType == HandType::Both) {
        Object().SetParent(t);
        return;
    }
    const bool right = m_HandType == HandType::Right;
    if (t->name.find(right ? "Right" : "Left") != std::string::npos) {
        Object().SetParent(t);
        return;
    }
    // Let go on another part, it reaches the character through the trigger and the wanted hand
    // through a fixed path of object names. If a name in that path changes, Find fails and the
    // thing stays on t.
    const Ref<CharacterTrigger> dropped = t->GetComponent<CharacterTrigger>();
    if (!dropped || !dropped->m_Parent) {
        Object().SetParent(t);
        return;
    }
    const Ref<SceneObject> hand =
        dropped->m_Parent->Object().Find(right ? "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1"
                                               : "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftArm3 1");
    if (!hand) {
        Object().SetParent(t);
        return;
    }
    m_OtherHand = hand->GetComponent<CharacterTrigger>();
    Object().SetParent(hand);
}

// Shoes.

void ShoeMount::OnSetup() {
    MountRefactor::OnSetup();
    if (!m_Initialized) Init();
}

void ShoeMount::Init() {
    m_InitScale = Vector3(kPairScale);
    m_LeftShoe = Object().Find("Left");
    m_RightShoe = Object().Find("Right");
    if (m_LeftShoe) {
        m_LeftStartPosition = m_LeftShoe->LocalPosition();
        m_LeftStartRotation = m_LeftShoe->LocalAngles();
    }
    if (m_RightShoe) {
        m_RightStartPosition = m_RightShoe->LocalPosition();
        m_RightStartRotation = m_RightShoe->LocalAngles();
    }
    m_LeftStartScale = m_RightStartScale = Vector3(kPairScale);
    m_Initialized = true;
}

void ShoeMount::ApplyMountVisual(CharacterTrigger& ct) {
    MountRefactor::ApplyMountVisual(ct);
    EnableDraggingByTriggers(false);
    // Has to come before the shoes move to the legs: Init finds them under the pair and records
    // their local poses there, which ResetVisual later gives back.
    if (!m_Initialized) Init();
    if (Character* character = ct.m_Parent.Get()) {
        character->m_DragPower = 0;
        character->m_CanSlide = character->m_SlidingShoes = m_EnableSlide;
        if (character->m_Source) character->m_Source->SetClip(m_SlideSound);
    }
    EnableColliders(false);
    // With a trigger that is not a ShoeTrigger, or with a leg missing, the shoe stays in the pair
    // as it was.
    auto* feet = dynamic_cast<ShoeTrigger*>(&ct);
    if (feet && feet->m_LeftLeg && m_LeftShoe) {
        m_LeftShoe->SetParent(feet->m_LeftLeg);
        SetLocalPose(*m_LeftShoe, m_LeftPosition, m_LeftRotation, m_LeftScale);
    }
    if (feet && feet->m_RightLeg && m_RightShoe) {
        m_RightShoe->SetParent(feet->m_RightLeg);
        SetLocalPose(*m_RightShoe, m_RightPosition, m_RightRotation, m_RightScale);
    }
    if (m_DeactivationObject) m_DeactivationObject->SetActive(false);
    if (m_EnableParticles) {
        if (App::Instance && App::Instance->m_Sounds) App::Instance->m_Sounds->PlayOneShot(SoundType::WearClothes);
        if (App::Instance && App::Instance->m_Particles) {
            App::Instance->m_Particles->CreateParticle(ParticleType::ClothesWear,
                                                       Object().Position() + Vector3(0, -0.4f, -1), 2);
        }
    } else {
        // False mutes a single putting-on: sound and burst are skipped this time and armed for the
        // next.
        m_EnableParticles = true;
    }
    if (feet) feet->m_CurrentShoe = this;
}

void ShoeMount::ResetVisual(CharacterTrigger* ct) {
    Character* character = ct && ct->m_Parent ? ct->m_Parent.Get() : Wearer();
    MountRefactor::ResetVisual(ct);
    EnableDraggingByTriggers(true);
    // The base's EnableColliders does nothing when m_CanUnmount is set, so a collider is switched
    // on here regardless.
    if (const Ref<Collider> collider = Object().GetComponent<Collider>()) collider->SetEnabled(true);
    if (character) {
        character->m_CanSlide = false;
        character->m_SlidingShoes = false;
    }
    if (m_LeftShoe) {
        m_LeftShoe->SetParent(Object());
        SetLocalPose(*m_LeftShoe, m_LeftStartPosition, m_LeftStartRotation, m_LeftStartScale);
    }
    if (m_RightShoe) {
        m_RightShoe->SetParent(Object());
        SetLocalPose(*m_RightShoe, m_RightStartPosition, m_RightStartRotation, m_RightStartScale);
    }
    // Overrides the m_InitRotation that the base has just given back, so a pair taken off has no
    // rotation under its parent.
    Object().SetLocalAngles(Vector3(0));
    if (m_DeactivationObject) m_DeactivationObject->SetActive(true);
    m_IsMounted = false;
    // Sets the pair down 0.6 lower than it was: from y 2 to 1.4.
    Object().SetPosition(Object().Position() - Vector3(0, 0.6f, 0));
}

void ShoeMount::UndoOnCharacter(Character& c) {
    c.m_CanSlide = false;
    c.m_SlidingShoes = false;
    // The shoes stand on the feet, away from their pair, and go with it.
    for (const Ref<SceneObject>& shoe : {m_LeftShoe, m_RightShoe}) {
        if (shoe && !shoe->IsWithin(Object())) Destroy(shoe);
    }
    if (m_DeactivationObject) m_DeactivationObject->SetActive(true);
}

void Mount::OnSetup() {
    GravityObject::OnSetup();
    m_StartRotation = Object().LocalAngles();
    m_StartScale = Object().LocalScale();
    m_AutoDestructExtraEvent = false;
}

// Seats.

Ref<Character> AnimationSnapper::Seated() const {
    return m_SnapObject ? m_SnapObject->Object().GetComponent<Character>() : nullptr;
}

void AnimationSnapper::PlayEmotion(Character* c) {
    if (c && m_Emotion != ExpressionType::Neutral) c->PlayFacialExpression(m_Emotion, kClear);
}

void AnimationSnapper::AddSnappEvent(Snapper& snapper) {
    // The seat looks again every little while as long as the character is held over it; once is enough.
    if (snapper.IsKeyExists(ActionType::Up, Object())) return;
    const Ref<Snapper> seated = snapper;
    snapper.AddEvent(ActionType::Up, Object(),
                     m_LetGoActions.For(snapper,
                                        [this, seated]() -> ActionDelegate {
                                            return {this, [this, seated] {
                                                        EngineLog::Info("action up");
                                                        if (!seated) return;
                                                        const Ref<Character> character =
                                                            seated->Object().GetComponent<Character>();
                                                        // A character already locked, by a worn thing or
                                                        // another seat, is not seated. The test has to
                                                        // precede SnapDelegate, which may set the same lock
                                                        // itself.
                                                        if (character && character->m_LockedAnimation) return;
                                                        SnapDelegate(*seated, true);
                                                        OnSnapped(seated->Object());
                                                    }};
                                        }),
                     m_MinDistance);
}

// The lock, gravity, order, m_HoldingObject and the links between seat and snapper are taken back
// in StandUp, so a new switch here needs its undo there.
void AnimationSnapper::SnapDelegate(Snapper& snapper, bool withSound) {
    const Ref<Character> character = snapper.Object().GetComponent<Character>();
    if (m_LockAnimation && character) {
        EngineLog::Info("locking");
        character->m_LockedAnimation = true;
    }
    PlayEmotion(character.Get());
    if (character) character->EnableGravity(false);
    snapper.EnableOrder(false);
    m_HoldingObject = true;
    // The offsets add up: (0, 1, 0) from the snapper and (0, 0.5, 0) from the seat give (0, 1.5,
    // 0). The override called here also starts the seated pose.
    MoveToHolder(snapper.Object(), snapper.m_Offset + m_MyOffset, withSound);
    const Ref<Snapper> seated = snapper;
    snapper.AddEvent(ActionType::Down, Object(), {this, [this, seated] { StandUp(seated); }}, 1);
    m_SnapObject = snapper;
    snapper.m_Parent = this;
}

void AnimationSnapper::MoveToHolder(SceneObject& g, Vector3 offset, bool) {
    SnapperHolder::MoveToHolder(g, offset, true);
    if (const Ref<Character> character = g.GetComponent<Character>()) character->SetAnimatorState(m_StateName, true);
}

// Taken by value because the argument comes from the event's closure, which RemoveEvent may
// destroy while this still runs.
void AnimationSnapper::StandUp(Ref<Snapper> seated) {
    if (!seated) return;
    // Once: the next press on the character is an ordinary pick-up.
    seated->RemoveEvent(ActionType::Down, Object());
    const Ref<Character> character = seated->Object().GetComponent<Character>();
    if (character) {
        // The same condition as in SnapDelegate, so a seat that does not lock leaves a lock set
        // elsewhere in place.
        if (m_LockAnimation) {
            character->m_LockedAnimation = false;
            EngineLog::Info("unlocking");
        }
        character->SetAnimatorState(m_StateName, false);
        character->EnableGravity(true);
    }
    seated->EnableOrder(true);
    m_HoldingObject = false;
    OnReleased(seated->Object());
    if (const Ref<SceneObject> root = FloorRoot()) seated->Object().SetParent(root);
    if (m_SnapObject == seated) m_SnapObject = nullptr;
    seated->m_Parent = nullptr;
}

}  // namespace topsy
