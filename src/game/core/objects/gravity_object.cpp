/*
 * Makes things drop to the ground below them when they are let go. A GravityObject passes itself
 * to the GravityManager, which looks down with three rays, then starts a tween or sets the thing
 * down at once; both ways end in HitGround. `m_FallingObjects` holds what is on its way, so one
 * object cannot start two falls, and HitGround or StopFall must take it out before it can fall
 * again. A thing resting half over an edge is also drawn sideways onto its support.
 */
#include "game/core/objects/gravity_object.h"

#include <limits>

#include "game/core/app.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/links.h"
#include "game/core/tweens/game_tweens.h"

namespace topsy {

void GravityObject::OnSetup() {
    MovingObject::OnSetup();
    m_Collider = Object().GetComponent<Collider>();
    // Settling at the start is silent; the drop sound belongs to a thing let go by a finger.
    if (m_UseGravity && !m_DontUseGravityOnStart) ApplyGravity(false);
}

void GravityObject::ActionDown(Vector3 mousePosition) {
    if (!m_CanInteract) return;
    // Noted before the hop changes the position.
    m_TakenFrom = Object().Position();
    // A thing caught in the air stays in the finger rather than going on falling.
    if (m_IsFalling && App::Instance && App::Instance->m_Gravity) App::Instance->m_Gravity->StopFall(*this);
    // A thing that does not follow the finger does not hop either, or it would stay where the hop left it.
    if (m_CanDrag) ApplyDownOffset();
    MovingObject::ActionDown(mousePosition);
    PickSound();
}

void GravityObject::ActionUp(Vector3 mousePosition) {
    if (!m_CanInteract) return;
    MovingObject::ActionUp(mousePosition);
    if (m_UseGravity) ApplyGravity(true);
}

void GravityObject::ApplyGravity(bool withsound) {
    if (App::Instance && App::Instance->m_Gravity) App::Instance->m_Gravity->ApplyGravity(*this, withsound, Vector3(0));
}

void GravityObject::PickSound() {
    if (App::Instance && App::Instance->m_Sounds) App::Instance->m_Sounds->PlayOneShot(m_PickSound);
}

void GravityObject::DropSound() {
    if (App::Instance && App::Instance->m_Sounds) App::Instance->m_Sounds->PlayOneShot(m_DropSound);
}

void GravityObject::EnableGravity(bool enable) {
    // An object may carry several gravity components, and they have to agree on the flag.
    Object().ForEach<GravityObject>([&](GravityObject& each) { each.m_UseGravity = enable; });
    m_UseGravity = enable;
}

void GravityObject::SetFalling(bool falling) {
    Object().ForEach<GravityObject>([&](GravityObject& each) { each.m_IsFalling = falling; });
    m_IsFalling = falling;
}

// Looks afresh on each call, with the rays a fall would use. Null when there is no manager or no
// ground in reach.
Ref<SceneObject> GravityObject::GetGroundObject() {
    if (!App::Instance || !App::Instance->m_Gravity) return nullptr;
    return App::Instance->m_Gravity->FindGround(*this, Vector3(0)).Object();
}

void GravityObject::TakeCurrentFloor() {
    if (!App::Instance || !App::Instance->m_Camera) return;
    const int floor = App::Instance->m_Camera->GetFloor();
    // Inactive parts are included, so that they are on the right floor when they are shown later.
    for (const Ref<OrderedObject>& ordered : Object().GetComponentsInTree<OrderedObject>(Include::InactiveToo)) {
        ordered->SetFloor(floor);
    }
}

void GravityObject::MoveToElevator() {
    if (!App::Instance || !App::Instance->m_Camera) return;
    const Ref<SceneObject> cabin = App::Instance->m_Camera->ElevatorObject();
    if (!cabin) return;
    // As a child of the cabin, the thing travels with it between floors.
    Object().SetParent(cabin);
    TakeCurrentFloor();
    const Ref<SceneObject> self = Object();
    // The next press takes it out of the cabin, onto whichever floor the camera shows by then. The
    // handler removes itself, so later presses leave the parent alone.
    AddEvent(ActionType::Down, self,
             {this,
              [this, self] {
                  if (App::Instance && App::Instance->m_Camera) {
                      Object().SetParent(App::Instance->m_Camera->GetCurrentFloorObject());
                  }
                  TakeCurrentFloor();
                  RemoveEvent(ActionType::Down, self);
              }},
             1);
}

// Takes the nearest hit of three rays from the feet, or from the object's position when it has no
// bottom. Distances of 1.0, 0.4 and a miss choose the middle one; on a tie the later ray wins. The
// result is empty when all three miss. `rays` receives every result, misses included.
RayHit GravityManager::FindGround(GravityObject& go, Vector3 offset, std::array<RayHit, 3>* rays) const {
    const ObjectBottom* bottom = go.GetBottom();
    RayHit chosen;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const Vector3 from = bottom ? bottom->GetPointByIndex(i) : go.Object().Position();
        const RayHit hit = Physics::Raycast(Vector2(from + offset), {0, -1}, kRayLength, go.m_Mask);
        if (rays) (*rays)[static_cast<std::size_t>(i)] = hit;
        // A ray that meets nothing is never taken over one that meets the ground.
        if (hit && hit.distance <= best) {
            best = hit.distance;
            chosen = hit;
        }
    }
    return chosen;
}

// Compared by object rather than by component, so two gravity components on one object share a
// single fall.
bool GravityManager::IsFalling(const GravityObject& go) const {
    return std::ranges::find(m_FallingObjects, Ref<SceneObject>(go.Object())) != m_FallingObjects.end();
}

// Ends a fall without a landing: the drop sound and `m_HitGroundDelegate` are not run from here.
void GravityManager::StopFall(GravityObject& go) {
    std::erase(m_FallingObjects, Ref<SceneObject>(go.Object()));
    go.Object().ForEach<TweenPositionY>([](TweenPositionY& fall) {
        fall.SetEnabled(false);
        Destroy(Ref<Component>(fall));
    });
    go.SetFalling(false);
}

void GravityManager::ApplyGravity(GravityObject& go, bool useSounds, Vector3 offset) {
    // Things destroyed in mid-fall never reach HitGround, so their empty references are cleared
    // here.
    std::erase_if(m_FallingObjects, [](const Ref<SceneObject>& falling) { return !falling; });
    if (IsFalling(go)) return;
    m_FallingObjects.push_back(go.Object());

    std::array<RayHit, 3> rays;
    const RayHit chosen = FindGround(go, offset, &rays);
    const bool shifted = offset != Vector3(0);
    // A counted reference, because the landing may come after the object is gone.
    const Ref<GravityObject> falling = go;
    if (chosen && chosen.distance > kLandingGap) {
        go.SetFalling(true);
        const float groundZ = chosen.Object()->Position().z;
        const ObjectBottom* bottom = go.GetBottom();
        // The tween moves the object's origin, not its feet. With ground at y 1 and the feet's
        // centre at -0.5, the origin stops at 1.5.
        const float to = chosen.point.y - (bottom ? bottom->m_Center.y : 0);
        const float speed = go.m_FallMethod == UITweener::Method::BounceIn ? 5 : 10;
        // A drop of 6 takes 0.6 seconds, or 1.2 with the bounce. The limits keep a tiny drop
        // visible and cut a drop of 30 from 3 seconds to 2.
        const float duration = std::clamp(chosen.distance / speed, 0.1f, 2.0f);
        TweenPositionY::Begin(
            go.Object(), duration, go.Object().Position().y, to, groundZ, false, go.m_FallMethod,
            {this, [this, falling, chosen, useSounds, shifted] { HitGround(falling, chosen, useSounds, shifted); }},
            go.GetFloor());
    } else {
        // Let go just above the ground, it is set down on it at once rather than left hanging there; with its feet
        // inside the ground, as anywhere on a room's floor, it stays where it is.
        Vector3 at = go.Object().Position();
        if (chosen && chosen.distance > 0) at.y = chosen.point.y - (go.GetBottom() ? go.GetBottom()->m_Center.y : 0);
        at = go.GetOrderedPosition(at, ZLayer::Idle, go.GetFloor());
        // The ordered depth is relative to the ground, so the ground's own depth is added after
        // it.
        if (chosen) at.z += chosen.Object()->Position().z;
        go.Object().SetPosition(at);
        // Also reached with no ground at all, where HitGround clears the falling state and
        // returns.
        HitGround(falling, chosen, useSounds, shifted);
    }
    // `falling` is asked again because a landing at once has already run delegates, which may have
    // destroyed the object behind `go`.
    if (!shifted && falling) PullOntoLedge(go, rays, chosen ? chosen.distance : 0);
}

void GravityManager::PullOntoLedge(GravityObject& go, const std::array<RayHit, 3>& rays, float fallDistance) {
    const RayHit& left = rays[0];
    const RayHit& right = rays[2];
    // Both outer rays must meet ground; with nothing under one side there is no pull.
    if (!left || !right) return;
    // The side with the shorter ray is the one that has support.
    const bool leftSupported = left.distance <= right.distance;
    const float supported = leftSupported ? left.distance : right.distance;
    const float other = leftSupported ? right.distance : left.distance;
    if (std::abs(other - supported) < kLedgeStep) return;
    const ObjectBottom* bottom = go.GetBottom();
    if (!bottom) return;
    const Vector3 overhang = leftSupported ? bottom->GetRightSidePoint() : bottom->GetLeftSidePoint();
    // The start is the overhanging foot lowered to the height of the supporting ground, from where
    // a level ray back toward the support finds its edge.
    const Vector2 from = Vector2(overhang) - Vector2(0, supported);
    const RayHit edge = Physics::Raycast(from, {leftSupported ? -1.0f : 1.0f, 0}, kRayLength, go.m_Mask);
    // The distance to the edge is how far the foot hangs over. With support on the left, 0.4 of
    // overhang moves x from 5 to 4.6; if no edge is met, x stays.
    const float h = edge ? edge.distance : 0;
    const float x = go.Object().Position().x;
    // Uses the same limits as the fall, so at the usual speed of 10 the slide and the fall end
    // together.
    TweenPositionX::Begin(go.Object(), std::clamp(fallDistance / 10, 0.1f, 2.0f), x, leftSupported ? x - h : x + h,
                          false, UITweener::Method::EaseIn, nullptr);
}

void GravityManager::HitGround(Ref<GravityObject> go, RayHit hit, bool useSounds, bool shifted) {
    if (!go) return;
    // Cleared before the delegates run, so that one of them may start a new fall.
    std::erase(m_FallingObjects, Ref<SceneObject>(go->Object()));
    go->SetFalling(false);
    const Ref<SceneObject> ground = hit.Object();
    // Without ground there is no landing to report, so sound and delegates are skipped.
    if (!ground) return;
    // A slide looks for the ground where it will end, and so rides the cabin only once it comes to rest there.
    if (!shifted && App::Instance && App::Instance->m_Camera && App::Instance->m_Camera->IsCabinGround(*ground)) {
        go->MoveToElevator();
    }
    if (go->Object().GetInterface<CharacterLink>() && App::Instance) {
        // The spacing component is optional, and is used if it implements CharacterSpacing.
        if (auto* spacing = dynamic_cast<CharacterSpacing*>(App::Instance->m_Reposition.Get())) {
            spacing->Reposition(go->Object());
        }
    }
    if (useSounds) go->DropSound();
    // Each gravity component on the object hears of the landing, not just the one that fell. The
    // check on `each` covers components that an earlier delegate destroyed.
    for (const Ref<GravityObject>& each : go->Object().GetComponents<GravityObject>()) {
        if (each && each->m_HitGroundDelegate) each->m_HitGroundDelegate();
    }
}

}  // namespace topsy
