/*
 * Gives the toys their behaviour when they are held, dropped or picked up. The animated ones are
 * mounts: ApplyMountVisual starts their animator, sound or particles and ResetVisual stops them,
 * each around a call to the base. The hoop, the trampoline and the skateboard act when something
 * is let go, through events or delegates they hang on another object or component. The character's
 * m_LockedAnimation is shared between held toys and the trampoline, which refuses a character
 * while it is set, so whatever sets it also has to clear it.
 */
#include "game/objects/toys.h"

#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/building/camera_controll.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

namespace {

void ShowChild(SceneObject& parent, std::string_view name, bool show) {
    if (const Ref<SceneObject> child = parent.Find(name)) child->SetActive(show);
}

}  // namespace

void BacketBall::OnSetup() {
    if (!m_Target) m_Target = Object().Find("Target");
    if (const Ref<SceneObject> net = Object().Find("Basketball2/BasketballNet"); net && !m_Net) {
        m_Net = net->GetComponent<TweenScale>();
    }
    if (const Ref<SceneObject> basket = Object().Find("Basketball2"); basket && !m_Basket) {
        m_Basket = basket->GetComponent<TweenScale>();
    }
}

// Measures the thing's own renderer, or else the first one in its tree, hidden ones included. Half
// the width must be below 0.3: a ball 0.5 wide gives 0.25 and fits, one 0.6 wide gives 0.3 and
// does not. Without a renderer it is refused.
bool BacketBall::CanFitInBasketBall(GravityObject& g) {
    Ref<SpriteRenderer> look = g.Object().GetComponent<SpriteRenderer>();
    if (!look) {
        const std::vector<Ref<SpriteRenderer>> below =
            g.Object().GetComponentsInTree<SpriteRenderer>(Include::InactiveToo);
        if (!below.empty()) look = below.front();
    }
    return look && look->Bounds().width / 2 < kLargestHalfWidth;
}

void BacketBall::OnZoneEnter(Collider& other) {
    const Ref<GravityObject> ball = other.Object().GetComponent<GravityObject>();
    if (!ball || !CanFitInBasketBall(*ball)) return;
    m_TargetBall = ball;
    ball->AddEvent(ActionType::Up, Object(), {this, [this, ball] { Score(ball); }}, kReach);
}

void BacketBall::OnZoneExit(Collider&) {
    if (m_TargetBall) m_TargetBall->RemoveEvent(ActionType::Up, Object());
}

// Takes over from the ball's own fall. Gravity is off for the animDur seconds of the flight, so
// that it does not pull against the tween, and ThroughTheNet, called when the tween ends, gives it
// back.
void BacketBall::Score(Ref<GravityObject> ball) {
    if (!ball || !m_Target) return;
    ball->EnableGravity(false);
    SceneObject& thing = ball->Object();
    TweenPosition::Begin(thing, animDur, m_Target->Position(), thing.Position(),
                         {this, [this, ball] { ThroughTheNet(ball); }}, UITweener::Method::EaseIn);
}

void BacketBall::ThroughTheNet(Ref<GravityObject> ball) {
    PlayGameSound(SoundType::BallIn);
    if (!ball) return;
    ball->EnableGravity(true);
    PlayGameSound(SoundType::Ball3, 0.15f);
    ball->ApplyGravity(true);
    if (m_Net) m_Net->Restart();
    if (m_Basket) m_Basket->Restart();
}

// Sets the mount state itself instead of calling the base. With m_Scale (1, 1, 1) the left hand
// gives a scale of (-1, -1, 1) and the right (1, -1, 1). The left negates the whole position, the
// right only y and z, and the right alone turns z the other way. A trigger with a name other than
// kLeftHand counts as a right hand.
void BaseBallGlove::ApplyMountVisual(CharacterTrigger& ct) {
    m_Trigger = ct;
    m_IsMounted = true;
    if (ct.Object().name == kLeftHand) {
        Object().SetLocalAngles(m_Rotation);
        Object().SetLocalScale({-m_Scale.x, -m_Scale.y, m_Scale.z});
        Object().SetLocalPosition(-m_Position);
    } else {
        Object().SetLocalAngles({m_Rotation.x, m_Rotation.y, -m_Rotation.z});
        Object().SetLocalScale({m_Scale.x, -m_Scale.y, m_Scale.z});
        Object().SetLocalPosition({m_Position.x, -m_Position.y, -m_Position.z});
    }
    EnableColliders(false);
}

void SelfAnimating::OnSetup() {
    AnimatingMount::OnSetup();
    if (!m_Animator) m_Animator = Object().GetComponent<Animator>();
    if (m_DisablinAnimator && m_Animator) m_Animator->SetEnabled(false);
}

void SelfAnimating::ActionDown(Vector3 mousePosition) {
    GravityObject::ActionDown(mousePosition);
}

// The search starts at the parent of t and climbs, asking each ancestor in turn for "Body1". If
// none has it, or t is null, the toy goes to t itself.
void SelfAnimating::SetParent(SceneObject* t) {
    // The nearest "Body1" above the hand.
    Ref<SceneObject> body;
    for (Ref<SceneObject> at = t ? t->Parent() : nullptr; at && !body; at = at->Parent()) body = at->Find("Body1");
    Object().SetParent(body ? body : Ref<SceneObject>(t));
}

void SelfAnimating::ApplyMountVisual(CharacterTrigger& ct) {
    AnimatingMount::ApplyMountVisual(ct);
    if (Character* holder = ct.m_Parent.Get(); holder && m_LockAnimation) holder->m_LockedAnimation = true;
    if (m_Animator) {
        if (m_DisablinAnimator) m_Animator->SetEnabled(true);
        m_Animator->SetBool("InHands", true);
    }
}

void SelfAnimating::ResetVisual(CharacterTrigger* ct) {
    // The holder is fetched before the base runs, so that clearing the lock at the end does not
    // depend on what the base leaves of the link. With no trigger given, or one without a parent,
    // the wearer stands in.
    Character* holder = ct && ct->m_Parent ? ct->m_Parent.Get() : Wearer();
    AnimatingMount::ResetVisual(ct);
    if (m_Animator) {
        if (m_DisablinAnimator) m_Animator->SetEnabled(false);
        m_Animator->SetBool("InHands", false);
    }
    if (holder && m_LockAnimation) holder->m_LockedAnimation = false;
}

void Circle::ActionDown(Vector3 mousePosition) {
    GravityObject::ActionDown(mousePosition);
    Object().SetLocalScale(Vector3(1));
}

void Circle::DropSound() {
    GravityObject::DropSound();
    Object().SetLocalScale(kLyingScale);
}

void Circle::ApplyMountVisual(CharacterTrigger& ct) {
    SelfAnimating::ApplyMountVisual(ct);
    if (const Ref<AudioSource> spin = Object().GetComponent<AudioSource>()) spin->Play();
}

void Circle::ResetVisual(CharacterTrigger* ct) {
    SelfAnimating::ResetVisual(ct);
    if (const Ref<AudioSource> spin = Object().GetComponent<AudioSource>()) spin->Stop();
}

void RopeJump::OnSetup() {
    SelfAnimating::OnSetup();
    if (!m_Particle1) m_Particle1 = Object().Find("Particle1");
    if (!m_Particle2) m_Particle2 = Object().Find("Particle2");
    // Landed sets the animator's "OnGround" when the base reports the ground; ActionDown clears it
    // at the next press.
    m_HitGroundDelegate = {this, [this] { Landed(); }};
}

void RopeJump::Landed() {
    if (m_Animator) m_Animator->SetBool("OnGround", true);
}

void RopeJump::ShowParticles(bool show) {
    if (m_Particle1) m_Particle1->SetActive(show);
    if (m_Particle2) m_Particle2->SetActive(show);
}

void RopeJump::ActionDown(Vector3 mousePosition) {
    if (m_Animator) m_Animator->SetBool("OnGround", false);
    GravityObject::ActionDown(mousePosition);
}

void RopeJump::ApplyMountVisual(CharacterTrigger& ct) {
    if (const Ref<AudioSource> sound = Object().GetComponent<AudioSource>()) sound->Play();
    SelfAnimating::ApplyMountVisual(ct);
    ShowParticles(true);
}

void RopeJump::ResetVisual(CharacterTrigger* ct) {
    if (const Ref<AudioSource> sound = Object().GetComponent<AudioSource>()) sound->Stop();
    SelfAnimating::ResetVisual(ct);
    ShowParticles(false);
}

// Waits for the snapper to be let go within kTakeReach instead of seating it at once. A character
// whose animation is locked is refused, for example one that holds a toy with m_LockAnimation; a
// snapper that is no character passes this check.
void Trampoline::AddSnappEvent(Snapper& go) {
    const Ref<Snapper> item = go;
    go.AddEvent(ActionType::Up, Object(),
                {this,
                 [this, item] {
                     if (!item) return;
                     const Ref<Character> character = item->Object().GetComponent<Character>();
                     if (character && character->m_LockedAnimation) return;
                     SnapDelegate(*item, true);
                     OnSnapped(item->Object());
                 }},
                kTakeReach);
}

void Trampoline::SetJumping(bool jumping) {
    ShowChild(Object(), "Particle1", jumping);
    ShowChild(Object(), "Particle2", jumping);
    if (const Ref<Animator> animator = Object().GetComponent<Animator>()) animator->SetBool("Jumping", jumping);
}

// Seats the jumper and prepares the way out: the Down event added here leads to Release, which
// takes back the lock, the animator states and the seat. Something new switched on here needs its
// counterpart there, or it outlasts the jump.
void Trampoline::SnapDelegate(Snapper& go, bool withsound) {
    SceneObject& jumper = go.Object();
    const Ref<Character> character = jumper.GetComponent<Character>();
    if (character) character->m_LockedAnimation = true;
    SetJumping(true);
    // Remembered so that OnEnabled can set "Jumping" again when the trampoline is switched off and
    // on during a jump.
    m_Animating = true;
    if (character) character->PlayFacialExpression(m_Emotion, Color::Clear());
    if (const Ref<GravityObject> gravity = jumper.GetComponent<GravityObject>()) gravity->EnableGravity(false);
    go.EnableOrder(false);
    m_HoldingObject = true;
    // The seat's own move puts the character into the jumping state.
    MoveToHolder(jumper, go.m_Offset + m_MyOffset, withsound);
    if (withsound) PlayGameSound(SoundType::Trampoline);
    const Ref<Snapper> item = go;
    go.AddEvent(ActionType::Down, Object(), {this, [this, item] { Release(item); }}, kReleaseReach);
    m_SnapObject = go;
    go.m_Parent = this;
}

void Trampoline::Release(Ref<Snapper> jumper) {
    if (!jumper) return;
    SceneObject& thing = jumper->Object();
    if (const Ref<Character> character = thing.GetComponent<Character>()) {
        character->m_LockedAnimation = false;
        character->SetAnimatorState(m_StateName, false);
    }
    SetJumping(false);
    OnReleased(thing);
    // Back on the floor, with its gravity and depth, and free to be dropped here again.
    RemoveSnapDelegate(*jumper);
    // The zone entry is run by hand: the jumper is picked up from inside the zone, where no fresh
    // entry can be counted on.
    if (const Ref<Collider> collider = thing.GetComponent<Collider>()) OnZoneEnter(*collider);
    m_Animating = false;
}

void Trampoline::OnEnabled() {
    AnimationSnapper::OnEnabled();
    if (m_Animating) {
        if (const Ref<Animator> animator = Object().GetComponent<Animator>()) animator->SetBool("Jumping", true);
    }
}

// Gives the board both ends of the ride before the base handles the release. The rider is whoever
// is seated at this moment, captured in the two delegates.
void SkateRide::ActionUp(Vector3 mousePosition) {
    // The seat is on the board, or on a part of it that keeps its zone off the touches.
    const std::vector<Ref<AnimationSnapper>> seats = Object().GetComponentsInTree<AnimationSnapper>();
    const Ref<AnimationSnapper> seat = seats.empty() ? nullptr : seats.front();
    const Ref<Character> rider = seat ? seat->Seated() : nullptr;
    const Ref<InertableObject> board = Object().GetComponent<InertableObject>();
    if (rider && board) {
        board->m_StartRide = {this, [this, rider] { Ride(rider, true); }};
        board->m_StopRide = {this, [this, rider] { Ride(rider, false); }};
    }
    InteractableObject::ActionUp(mousePosition);
}

void SkateRide::Ride(Ref<Character> rider, bool on) {
    if (rider) rider->SetAnimatorState("SkateRide", on);
    if (const Ref<SceneObject> spray = Object().Find("Particle2")) {
        if (const Ref<ParticleSystem> particles = spray->GetComponent<ParticleSystem>()) {
            Extensions::EnableEmission(*particles, on);
        }
    }
}

void RotateOnGroundHockey::ActionUp(Vector3 mousePosition) {
    RotateOnGround::ActionUp(mousePosition);
}

// Decides whether the landing pose is wanted. The ray goes down 100 units from the centre of the
// bottom, or from the object's position without one, and meets only layers in gravity's mask.
// m_LayerMask is then checked against the ground that was hit, so a layer outside the ray's mask
// has no effect in it.
void RotateOnGroundHockey::Rotate() {
    const ObjectBottom* bottom = GetBottom();
    const Vector3 foot = bottom ? bottom->GetCenterPoint() : Object().Position();
    const GravityObject* gravity = Object().GetComponent<GravityObject>().Get();
    const LayerMask mask = gravity ? gravity->m_Mask : LayerMask::Of(kGroundLayer);
    const RayHit hit = Physics::Raycast(Vector2(foot), Vector2(0, -1), 100, mask);
    // With no ground under it, as on every other ground, it lies in the landing pose.
    if (hit && m_LayerMask.Has(hit.collider->Object().Layer())) return;
    RotateOnGround::Rotate();
}

}  // namespace topsy
