#include "game/objects/toys.h"

#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/building/camera_controll.h"
#include "game/core/links.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

namespace {

void Restart(UITweener& tween) {
    tween.Reset();
    tween.SetEnabled(true);
}

void ShowChild(SceneObject& parent, std::string_view name, bool show) {
    if (const Ref<SceneObject> child = parent.Find(name)) child->SetActive(show);
}

/// The character that the part belongs to: on the part or above it.
CharacterPose* PoseAbove(SceneObject& part) {
    for (Ref<SceneObject> at = part; at; at = at->Parent()) {
        if (CharacterPose* pose = at->GetInterface<CharacterPose>()) return pose;
    }
    return nullptr;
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
    if (m_Net) Restart(*m_Net);
    if (m_Basket) Restart(*m_Basket);
}

void HandToy::ApplyMountVisual(SceneObject& trigger) {
    m_Trigger = trigger;
    m_IsMounted = true;
    SetParent(trigger);
    Object().SetLocalPosition(m_Position);
    Object().SetLocalAngles(m_Rotation);
    Object().SetLocalScale(m_Scale);
}

void HandToy::ResetVisual(SceneObject&) {
    m_IsMounted = false;
    m_Trigger = nullptr;
    Object().SetLocalAngles(Vector3(0));
    Object().SetLocalScale(Vector3(1));
}

void HandToy::SetParent(SceneObject& trigger) {
    Object().SetParent(trigger, KeepPose::Local);
}

void BaseBallGlove::ApplyMountVisual(SceneObject& trigger) {
    m_Trigger = trigger;
    m_IsMounted = true;
    SetParent(trigger);
    if (trigger.name == kLeftHand) {
        Object().SetLocalAngles(m_Rotation);
        Object().SetLocalScale({-m_Scale.x, -m_Scale.y, m_Scale.z});
        Object().SetLocalPosition(-m_Position);
    } else {
        Object().SetLocalAngles({m_Rotation.x, m_Rotation.y, -m_Rotation.z});
        Object().SetLocalScale({m_Scale.x, -m_Scale.y, m_Scale.z});
        Object().SetLocalPosition({m_Position.x, -m_Position.y, -m_Position.z});
    }
}

void SelfAnimating::OnSetup() {
    HandToy::OnSetup();
    if (!m_Animator) m_Animator = Object().GetComponent<Animator>();
    if (m_DisablinAnimator && m_Animator) m_Animator->SetEnabled(false);
}

void SelfAnimating::ActionDown(Vector3 mousePosition) {
    GravityObject::ActionDown(mousePosition);
}

void SelfAnimating::SetParent(SceneObject& trigger) {
    const Ref<SceneObject> arm = trigger.Parent();
    const Ref<SceneObject> body = arm ? arm->Find("Body1") : nullptr;
    Object().SetParent(body ? body : Ref<SceneObject>(trigger), KeepPose::Local);
}

void SelfAnimating::ApplyMountVisual(SceneObject& trigger) {
    HandToy::ApplyMountVisual(trigger);
    if (CharacterPose* holder = PoseAbove(trigger); holder && m_LockAnimation) holder->LockAnimation(true);
    if (m_Animator) {
        if (m_DisablinAnimator) m_Animator->SetEnabled(true);
        m_Animator->SetBool("InHands", true);
    }
}

void SelfAnimating::ResetVisual(SceneObject& trigger) {
    HandToy::ResetVisual(trigger);
    if (m_Animator) {
        if (m_DisablinAnimator) m_Animator->SetEnabled(false);
        m_Animator->SetBool("InHands", false);
    }
    if (m_LockAnimation) {
        if (CharacterPose* holder = PoseAbove(trigger)) holder->LockAnimation(false);
    }
}

void Circle::ActionDown(Vector3 mousePosition) {
    GravityObject::ActionDown(mousePosition);
    Object().SetLocalScale(Vector3(1));
}

void Circle::DropSound() {
    GravityObject::DropSound();
    Object().SetLocalScale(kLyingScale);
}

void Circle::ApplyMountVisual(SceneObject& trigger) {
    SelfAnimating::ApplyMountVisual(trigger);
    if (const Ref<AudioSource> spin = Object().GetComponent<AudioSource>()) spin->Play();
}

void Circle::ResetVisual(SceneObject& trigger) {
    SelfAnimating::ResetVisual(trigger);
    if (const Ref<AudioSource> spin = Object().GetComponent<AudioSource>()) spin->Stop();
}

void RopeJump::OnSetup() {
    SelfAnimating::OnSetup();
    if (!m_Particle1) m_Particle1 = Object().Find("Particle1");
    if (!m_Particle2) m_Particle2 = Object().Find("Particle2");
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

void RopeJump::ApplyMountVisual(SceneObject& trigger) {
    if (const Ref<AudioSource> sound = Object().GetComponent<AudioSource>()) sound->Play();
    SelfAnimating::ApplyMountVisual(trigger);
    ShowParticles(true);
}

void RopeJump::ResetVisual(SceneObject& trigger) {
    if (const Ref<AudioSource> sound = Object().GetComponent<AudioSource>()) sound->Stop();
    SelfAnimating::ResetVisual(trigger);
    ShowParticles(false);
}

void JumpRopeHolder::AddSnappEvent(Snapper& go) {
    const Ref<Snapper> item = go;
    go.AddEvent(ActionType::Up, Object(),
                {this,
                 [this, item] {
                     if (!item) return;
                     SnapDelegate(*item, true);
                     OnSnapped(item->Object());
                 }},
                kRopeReach);
}

void Trampoline::AddSnappEvent(Snapper& go) {
    const Ref<Snapper> item = go;
    go.AddEvent(ActionType::Up, Object(),
                {this,
                 [this, item] {
                     if (!item) return;
                     const CharacterPose* pose = item->Object().GetInterface<CharacterPose>();
                     if (pose && pose->IsAnimationLocked()) return;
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

void Trampoline::SnapDelegate(Snapper& go, bool withsound) {
    SceneObject& jumper = go.Object();
    CharacterPose* pose = jumper.GetInterface<CharacterPose>();
    if (pose) pose->LockAnimation(true);
    SetJumping(true);
    m_Animating = true;
    if (const Ref<GravityObject> gravity = jumper.GetComponent<GravityObject>()) gravity->EnableGravity(false);
    go.EnableOrder(false);
    m_HoldingObject = true;
    MoveToHolder(jumper, go.m_Offset + m_MyOffset, withsound);
    if (pose) pose->SetPose(m_StateName, true);
    if (withsound) PlayGameSound(SoundType::Trampoline);
    const Ref<Snapper> item = go;
    go.AddEvent(ActionType::Down, Object(), {this, [this, item] { Release(item); }}, kReleaseReach);
    m_SnapObject = go;
    go.m_Parent = this;
}

void Trampoline::Release(Ref<Snapper> jumper) {
    if (!jumper) return;
    SceneObject& thing = jumper->Object();
    if (CharacterPose* pose = thing.GetInterface<CharacterPose>()) {
        pose->LockAnimation(false);
        pose->SetPose(m_StateName, false);
    }
    SetJumping(false);
    OnReleased(thing);
    // Back on the floor, with its gravity and depth, and free to be dropped here again.
    RemoveSnapDelegate(*jumper);
    if (const Ref<Collider> collider = thing.GetComponent<Collider>()) OnZoneEnter(*collider);
    m_Animating = false;
}

void Trampoline::OnEnabled() {
    SnapperHolder::OnEnabled();
    if (m_Animating) {
        if (const Ref<Animator> animator = Object().GetComponent<Animator>()) animator->SetBool("Jumping", true);
    }
}

void SkateRide::ActionUp(Vector3 mousePosition) {
    const RiderSeat* seat = Object().GetInterface<RiderSeat>();
    const Ref<SceneObject> rider = seat ? seat->Rider() : nullptr;
    const Ref<InertableObject> board = Object().GetComponent<InertableObject>();
    if (rider && rider->GetInterface<CharacterLink>() && board) {
        board->m_StartRide = {this, [this, rider] { Ride(rider, true); }};
        board->m_StopRide = {this, [this, rider] { Ride(rider, false); }};
    }
    InteractableObject::ActionUp(mousePosition);
}

void SkateRide::Ride(Ref<SceneObject> rider, bool on) {
    if (rider) {
        if (CharacterPose* pose = rider->GetInterface<CharacterPose>()) pose->SetPose("SkateRide", on);
    }
    if (const Ref<SceneObject> spray = Object().Find("Particle2")) {
        if (const Ref<ParticleSystem> particles = spray->GetComponent<ParticleSystem>()) {
            Extensions::EnableEmission(*particles, on);
        }
    }
}

void RotateOnGroundHockey::ActionUp(Vector3 mousePosition) {
    RotateOnGround::ActionUp(mousePosition);
}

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
