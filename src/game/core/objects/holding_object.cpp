/*
 * Lets a released thing join another object instead of dropping to the floor: lined up on a shelf,
 * stacked on its own kind, or mounted on a tagged target. Zone callbacks note candidates while the
 * thing is carried, and the release settles which one it joins; a falling stackable joins at once.
 * HoldingObject and PlaceSameObjetOnAnother work through Up actions in the thing's event table,
 * while MountOnly searches its own target list. Joining changes the parent and turns gravity off,
 * for the stay or just for the glide.
 */
#include "game/core/objects/holding_object.h"

#include <algorithm>
#include <cctype>

#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/core/links.h"
#include "game/core/objects/inertable_object.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

namespace {

Ref<SceneObject> CurrentFloorRoot() {
    return App::Instance && App::Instance->m_Camera ? App::Instance->m_Camera->GetCurrentFloorObject() : nullptr;
}

}  // namespace

void HoldingObject::OnSetup() {
    if (!m_Parent && Object().Parent()) m_Parent = Object().Parent()->GetComponent<GravityObject>();
}

// Busy means dragged, falling or sliding freely. A moving shelf sweeps its zone over things nobody
// is putting on it, so CanAddObject refuses them and OnZoneExit leaves its list alone meanwhile.
bool HoldingObject::CarrierIsBusy() const {
    if (!m_Parent) return false;
    if (m_Parent->m_IsDraggable || m_Parent->m_IsFalling) return true;
    const Ref<InertableObject> sliding = m_Parent->Object().GetComponent<InertableObject>();
    return sliding && sliding->m_FreeRide;
}

// The thing must be under a finger, which keeps out whatever merely stands in the zone. The
// shelf's own carrier is refused, as it would become a child of its own shelf.
bool HoldingObject::CanAddObject(SceneObject& g) const {
    if (CarrierIsBusy()) return false;
    const Ref<GravityObject> gravity = g.GetComponent<GravityObject>();
    if (!gravity || !gravity->m_Pressed || !gravity->m_CanBeHolding) return false;
    if (Object().Parent() == g) return false;
    return g.GetInterface<ShelfRefusal>() == nullptr;
}

void HoldingObject::OnZoneEnter(Collider& other) {
    std::erase_if(m_HoldingObjects, [](const Ref<MovingObject>& held) { return !held; });
    SceneObject& thing = other.Object();
    if (!CanAddObject(thing)) return;
    const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>();
    // A thing whose exit was ignored while the carrier was busy is still listed when it enters
    // again.
    if (std::ranges::find(m_HoldingObjects, Ref<MovingObject>(gravity)) == m_HoldingObjects.end()) {
        m_HoldingObjects.push_back(gravity);
    }
    // The shelf's object is the key by which OnZoneStay sees that the offer stands and OnZoneExit
    // withdraws it. On release the nearest registrant in plain sight wins: of shelves 0.4 and 0.7
    // away the first takes the thing, and one at exactly kReach is too far.
    gravity->AddEvent(ActionType::Up, Object(),
                      m_LetGoActions.For(*gravity,
                                         [this, gravity]() -> ActionDelegate {
                                             return {this, [this, gravity] {
                                                         if (gravity) MoveToHold(*gravity);
                                                     }};
                                         }),
                      kReach);
}

void HoldingObject::OnZoneStay(Collider& other) {
    const Ref<GravityObject> gravity = other.Object().GetComponent<GravityObject>();
    if (!gravity || !gravity->m_Pressed || gravity->IsKeyExists(ActionType::Up, Object())) return;
    OnZoneEnter(other);
}

void HoldingObject::OnZoneExit(Collider& other) {
    std::erase_if(m_HoldingObjects, [](const Ref<MovingObject>& held) { return !held; });
    if (CarrierIsBusy()) return;
    const Ref<GravityObject> gravity = other.Object().GetComponent<GravityObject>();
    if (!gravity || !gravity->m_CanBeHolding) return;
    if (const auto listed = std::ranges::find(m_HoldingObjects, Ref<MovingObject>(gravity));
        listed != m_HoldingObjects.end()) {
        m_HoldingObjects.erase(listed);
    }
    gravity->RemoveEvent(ActionType::Up, Object());
}

void HoldingObject::MoveToHold(GravityObject& go) {
    go.EnableGravity(false);
    go.EnableOrder(false);
    go.m_IsHolding = true;
    MoveToHolder(go.Object());
    // The action below outlives this call, so it holds Refs, which test as null once their object
    // is gone, instead of the reference go.
    const Ref<GravityObject> held = go;
    const Ref<SceneObject> self = Object();
    // Undoes the steps above at the next press. A press ignores distance, so kReach does not limit
    // this action.
    go.AddEvent(ActionType::Down, self,
                {this,
                 [this, held, self] {
                     if (!held) return;
                     held->EnableGravity(true);
                     held->EnableOrder(true);
                     held->m_IsHolding = false;
                     MoveOutOfHolder(held->Object());
                     // Taken off, the thing owes the shelf nothing until it is put back.
                     held->RemoveEvent(ActionType::Down, self);
                 }},
                kReach);
}

void HoldingObject::MoveToHolder(SceneObject& g) {
    const SceneObject& shelf = Object();
    const Ref<ObjectBottom> bottom = g.GetComponent<ObjectBottom>();
    const Vector3 feet = bottom ? bottom->m_Center : Vector3(0);
    // A shelf at x 5 with m_Offset 0 and m_Width 2 spans 4 to 6. A thing at 4.5 with feet offset 0
    // keeps its x and gets across = (6 - 4.5) / 2 = 0.75, so its z is the shelf's minus 0.175.
    const float left = m_Offset + shelf.Position().x - m_Width / 2;
    const float right = m_Offset + shelf.Position().x + m_Width / 2;
    const float x = ClampLowFirst(g.Position().x - feet.x, left, right);
    const float y = shelf.Position().y + m_OffsetY - feet.y;
    // In front of the shelf, and the further left the nearer, as on the floor.
    const float across = m_Width > 0 ? (right - x) / m_Width : 0;
    const float z = shelf.Position().z - 0.1f - 0.1f * across;
    const Ref<TweenPosition> earlier = g.GetComponent<TweenPosition>();
    const UITweener::Method method = earlier ? earlier->method : UITweener::Method::Linear;
    TweenPosition::Begin(g, kGlideSeconds, {x, y, z}, g.Position(), nullptr, method);
    g.SetParent(Object());
}

void HoldingObject::MoveOutOfHolder(SceneObject& g) {
    if (const Ref<SceneObject> root = CurrentFloorRoot()) g.SetParent(root);
}

void PlaceSameObjetOnAnother::OnSetup() {
    GravityObject::OnSetup();
    m_SnapPoint = Object().Find("SnapPoint");
}

// "Plate1" and "Plate27" both reduce to "Plate" and match. Names made of digits alone reduce to
// nothing and match one another too.
bool PlaceSameObjetOnAnother::AreStringsEquals(std::string_view s1, std::string_view s2) {
    const auto withoutDigits = [](std::string_view s) {
        std::string kept;
        for (const char c : s) {
            if (c < '0' || c > '9') kept += c;
        }
        return kept;
    };
    return withoutDigits(s1) == withoutDigits(s2);
}

Ref<PlaceSameObjetOnAnother> PlaceSameObjetOnAnother::SameKind(Collider& other) const {
    if (&other.Object() == &Object()) return nullptr;
    const Ref<PlaceSameObjetOnAnother> kind = other.Object().GetComponent<PlaceSameObjetOnAnother>();
    return kind && AreStringsEquals(Object().name, other.Object().name) ? kind : nullptr;
}

void PlaceSameObjetOnAnother::OnZoneEnter(Collider& other) {
    if (!m_IsDraggable && !m_IsFalling) return;
    const Ref<PlaceSameObjetOnAnother> below = SameKind(other);
    // Skipped are the one it already sits on, one with something on top, and one that sits on this
    // thing, which would make the two each other's parent.
    if (!below || m_SnappedBelow == below || below->m_SnappedTop || below->m_SnappedBelow == *this) return;
    ++m_InTrigger;
    if (m_IsFalling) {
        SnapToObject(*below);
        return;
    }
    // Keyed by the thing itself, the action lies at distance 0 and so is within the reach of 1
    // wherever the other one is.
    AddEvent(ActionType::Up, Object(),
             {this,
              [this, below] {
                  if (below) SnapToObject(*below);
              }},
             1);
}

void PlaceSameObjetOnAnother::OnZoneExit(Collider& other) {
    if (!m_IsDraggable && !m_IsFalling) return;
    const Ref<PlaceSameObjetOnAnother> below = SameKind(other);
    if (!below) return;
    m_InTrigger = std::max(m_InTrigger - 1, 0);
    // Out of the other's zone, a release no longer glides back to it.
    RemoveEvent(ActionType::Up, Object());
    if (below == m_SnappedBelow) Detach();
}

// Both ends of the link are cleared, since a leftover m_SnappedTop would keep the one below closed
// to others in OnZoneEnter.
void PlaceSameObjetOnAnother::Detach() {
    if (const Ref<PlaceSameObjetOnAnother> below = m_SnappedBelow) below->m_SnappedTop = nullptr;
    m_SnappedBelow = nullptr;
    const Ref<SceneObject> root = CurrentFloorRoot();
    Object().SetParent(root);
}

// Leaving the zone of the one below clears m_SnappedBelow, so a link still present means the drag
// was too short to part them. The base release is passed over, with its click and Up actions, and
// the press state is reset by hand.
void PlaceSameObjetOnAnother::ActionUp(Vector3 mousePosition) {
    if (!m_SnappedBelow) {
        GravityObject::ActionUp(mousePosition);
        return;
    }
    // Back onto the one below; the finger has let go all the same.
    SetPressed(false);
    m_PressedTime = 0;
    m_IsDraggable = false;
    m_StartDragOffset = Vector3(0);
    SnapToObject(*m_SnappedBelow);
}

// Both ends are linked before the glide starts, so another thing entering the target's zone finds
// it occupied. Gravity comes back when the tween finishes, so that no fall works against the
// glide.
void PlaceSameObjetOnAnother::SnapToObject(PlaceSameObjetOnAnother& target) {
    if (m_InTrigger == 0) return;
    m_SnappedBelow = target;
    target.m_SnappedTop = this;
    Object().SetParent(target.Object());
    EnableGravity(false);
    const Vector3 to = target.m_SnapPoint ? target.m_SnapPoint->Position() : target.Object().Position();
    TweenPosition::Begin(Object(), kGlideSeconds, to, Object().Position(), {this, [this] { EnableGravity(true); }},
                         UITweener::Method::Linear);
}

void MountOnly::OnZoneEnter(Collider& other) {
    SceneObject& target = other.Object();
    if (!CanAddToTarget(target)) return;
    m_Targets.push_back(target);
    if (InteractableObject* touchable = target.GetInterface<InteractableObject>()) {
        touchable->RemoveEvent(ActionType::Up, Object());
    }
}

// A thing picked up inside a zone was refused on entry for want of a finger, so the offer is
// repeated once m_Timer has passed 1. The zones touched share this one timer.
void MountOnly::OnZoneStay(Collider& other) {
    if (m_Timer > 1) {
        OnZoneEnter(other);
        m_Timer = 0;
    } else {
        m_Timer += Time::kPhysicsStep;
    }
}

// Exits after the release are ignored, so a target may stay listed from afar; SetClosestTarget
// rules it out by distance.
void MountOnly::OnZoneExit(Collider& other) {
    if (!m_Pressed) return;
    if (const auto listed = std::ranges::find(m_Targets, Ref<SceneObject>(other.Object())); listed != m_Targets.end()) {
        m_Targets.erase(listed);
    }
}

bool MountOnly::CanAddToTarget(SceneObject& g) {
    return m_Pressed && !m_IsMounted && std::ranges::find(m_Targets, Ref<SceneObject>(g)) == m_Targets.end() &&
           std::ranges::find(m_AvailableTags, g.tag) != m_AvailableTags.end();
}

// m_MinDistance is in effect the upper limit: with 1, targets at 0.8 and 0.5 in clear view give
// the second, and one at exactly 1 is refused. m_CurrentMount ends up null when nothing qualifies.
void MountOnly::SetClosestTarget() {
    std::erase_if(m_Targets, [](const Ref<SceneObject>& target) { return !target; });
    m_CurrentMount = nullptr;
    float best = m_MinDistance;
    const Vector3 here = Object().Position();
    for (const Ref<SceneObject>& target : m_Targets) {
        const Vector3 there = target->Position();
        const float distance = glm::length(Vector2(there - here));
        if (distance >= best) continue;
        // The first collider on the line to the target must be the target's; a line that meets none is clear.
        const RayHit hit = Physics::Intersect({here, there - here});
        if (hit && hit.Object() != target) continue;
        m_CurrentMount = target;
        best = distance;
    }
}

// Unmounting comes before the base press, whose Down actions thus meet a free thing. m_Targets is
// kept, so the same target can take it again on release.
void MountOnly::ActionDown(Vector3 mousePosition) {
    if (m_IsMounted && m_IsUnmountable) {
        if (const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>()) gravity->EnableGravity(true);
        EnableOrder(true);
        Object().SetParent(CurrentFloorRoot());
        ResetVisual();
        m_CurrentMount = nullptr;
        m_IsMounted = false;
    }
    InteractableObject::ActionDown(mousePosition);
}

// The parent is set before ApplyMountVisual because the pose written there is local to the target.
// With no target in reach this is a plain release.
void MountOnly::ActionUp(Vector3 mousePosition) {
    SetClosestTarget();
    if (m_CurrentMount) {
        if (const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>()) gravity->EnableGravity(false);
        EnableOrder(false);
        Object().SetParent(m_CurrentMount);
        ApplyMountVisual(true);
    }
    InteractableObject::ActionUp(mousePosition);
}

void MountOnly::ApplyMountVisual(bool) {
    m_IsMounted = true;
    // One that cannot be taken off again stays on its target, also when it is pressed.
    if (!m_IsUnmountable) {
        Object().ForEach<MovingObject>([](MovingObject& moving) { moving.m_CanDrag = false; });
    }
    SceneObject& self = Object();
    self.SetLocalAngles(m_Rotation);
    self.SetLocalScale(m_Scale);
    self.SetLocalPosition(m_Position);
}

}  // namespace topsy
