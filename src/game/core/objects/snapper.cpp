/*
 * Lets holders catch things that are dropped on them. While a pressed item is in a holder's zone,
 * the holder registers an Up action on it; the release runs that action, which takes the item out
 * of gravity and ordering, glides it into place and makes it a child. The same step registers a
 * Down action, so the next press frees the item and offers the holder to it again. Holder and item
 * point at each other through m_SnapObject and m_Parent, which have to be set and cleared
 * together.
 */
#include "game/core/objects/snapper.h"

#include "engine/physics/collider.h"
#include "game/core/app.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/links.h"
#include "game/core/objects/gravity_object.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

void Snapper::OnSetup() {
    if (const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>()) {
        gravity->m_AutoDestructExtraEvent = false;
    }
    InteractableObject::OnSetup();
}

void Snapper::OnTeardown() {
    InteractableObject::OnTeardown();
    SnapperHolder* holder = m_Parent.Get();
    // A holder that has since taken another item must not be emptied by this one's end.
    if (!holder || holder->m_SnapObject != *this) return;
    holder->m_SnapObject = nullptr;
    holder->m_HoldingObject = false;
}

void SnapperHolder::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_SnapObject) return;
    Snapper& item = *m_SnapObject;
    item.SetInTrigger(item.GetInTrigger() + 1);
    SnapDelegate(item, false);
    const Ref<SceneObject> self = Object();
    // An item set beforehand gets its Up action here, as it was never offered. AddEvent keeps the
    // event of a known key, so this one stays until RemoveSnapDelegate takes it away.
    item.AddEvent(ActionType::Up, self,
                  {this,
                   [this] {
                       if (m_SnapObject) SnapDelegate(*m_SnapObject, true);
                   }},
                  kReach);
}

void SnapperHolder::OnFrame() {
    // A thing that is gone, eaten or recycled, no longer fills the holder.
    if (m_HoldingObject && !m_SnapObject) m_HoldingObject = false;
}

// Tags replace the name: with a tag listed, m_SnapName is not looked at.
bool SnapperHolder::Matches(const SceneObject& thing) const {
    if (!m_SnapTags.empty()) return std::ranges::find(m_SnapTags, thing.tag) != m_SnapTags.end();
    return thing.name == m_SnapName;
}

void SnapperHolder::OnZoneEnter(Collider& c) {
    SceneObject& thing = c.Object();
    // Both are tested because the flag can outlast a vanished item until the next OnFrame.
    if (!Matches(thing) || (m_HoldingObject && m_SnapObject)) return;
    const Ref<Snapper> item = thing.GetComponent<Snapper>();
    if (!item || !item->m_Pressed || HasChild(thing)) return;
    const Ref<SceneObject> parent = Object().Parent();
    // A thing cannot go into a holder that is its own child or grandchild, as the parent links
    // would form a loop.
    if (parent && (parent == thing || parent->Parent() == thing)) return;
    AddSnappEvent(*item);
}

void SnapperHolder::OnZoneStay(Collider& c) {
    // A thing that already lay against the holder when it was picked up gives no enter; it is offered at once, not
    // at the next check, which may come only after it has been let go.
    const Ref<Snapper> item = c.Object().GetComponent<Snapper>();
    if (item && item->m_Pressed && !item->IsKeyExists(ActionType::Up, Object())) {
        OnZoneEnter(c);
        return;
    }
    if (m_Timer < 0) {
        OnZoneEnter(c);
        m_Timer = kRecheckSeconds;
    } else {
        m_Timer -= Time::kPhysicsStep;
    }
}

void SnapperHolder::OnZoneExit(Collider& c) {
    SceneObject& thing = c.Object();
    if (!Matches(thing)) return;
    const Ref<Snapper> item = thing.GetComponent<Snapper>();
    // A full holder is skipped, since RemoveSnapDelegate would clear the record of the item it
    // already holds.
    if (item && item->m_Pressed && !(m_HoldingObject && m_SnapObject)) RemoveSnapDelegate(*item);
}

void SnapperHolder::AddSnappEvent(Snapper& go) {
    const Ref<Snapper> item = go;
    go.AddEvent(ActionType::Up, Object(),
                {this,
                 [this, item] {
                     if (!item) return;
                     SnapDelegate(*item, true);
                     OnSnapped(item->Object());
                 }},
                SnapReach());
}

void SnapperHolder::SnapDelegate(Snapper& go, bool withsound) {
    SceneObject& thing = go.Object();
    if (const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>()) gravity->EnableGravity(false);
    // MovingObject::ActionUp tests this flag after the Up action has run, so it must be off by
    // then or the item would be ordered on the floor again.
    go.EnableOrder(false);
    // What sits in a holder belongs to the holder's floor, with everything it carries.
    if (m_PFloor >= 0) {
        for (const Ref<OrderedObject>& ordered : thing.GetComponentsInTree<OrderedObject>(Include::InactiveToo)) {
            ordered->SetFloor(m_PFloor);
        }
    }
    m_HoldingObject = true;
    MoveToHolder(thing, go.m_Offset + m_MyOffset, withsound);
    const Ref<Snapper> item = go;
    go.AddEvent(ActionType::Down, Object(),
                {this,
                 [this, item] {
                     if (!item) return;
                     BeforeRelease(*item);
                     LetGo(*item);
                 }},
                kReach);
    m_SnapObject = go;
    go.m_Parent = this;
}

void SnapperHolder::LetGo(Snapper& item) {
    OnReleased(item.Object());
    RemoveSnapDelegate(item);
    // The item still lies in the zone and gives no new enter, so it is offered again here, and
    // letting go on the spot can put it back. This must follow the removal, because OnZoneEnter
    // refuses a full holder and a thing that is still its child.
    if (const Ref<Collider> collider = item.Object().GetComponent<Collider>()) OnZoneEnter(*collider);
}

void SnapperHolder::MoveToHolder(SceneObject& g, Vector3 offset, bool withSound) {
    const ObjectBottom* bottom = g.GetComponent<ObjectBottom>().Get();
    // Sets the feet, not the origin, on the holder: with the holder at y 2 and feet at -0.5 the
    // target is 2.5. The step in z then brings the item just in front.
    Vector3 target = Object().Position() - (bottom ? bottom->m_Center : Vector3(0)) + offset;
    target.z -= 0.1f;
    UITweener::OnFinished landed;
    if (withSound) {
        landed = {this, [] {
                      if (App::Instance && App::Instance->m_Sounds)
                          App::Instance->m_Sounds->PlayOneShot(SoundType::WearClothes);
                  }};
    }
    TweenPosition::Begin(g, kGlideSeconds, target, g.Position(), landed, UITweener::Method::EaseInOut);
    g.SetParent(Object());
}

Ref<SceneObject> SnapperHolder::FloorRoot() {
    CameraControll* camera = GetCameraControll();
    if (!camera) return nullptr;
    // A holder with no valid floor of its own uses the one the camera is on.
    const int floor = m_PFloor >= 0 && m_PFloor < camera->FloorCount() ? m_PFloor : camera->GetFloor();
    return camera->GetFloorObject(floor);
}

// Also withdraws a mere offer, when an item is carried out of the zone. The links at the end are
// cleared in every case, so the holder is free even if the item stays under its parent.
void SnapperHolder::RemoveSnapDelegate(Snapper& go) {
    SceneObject& thing = go.Object();
    go.RemoveEvent(ActionType::Up, Object());
    go.RemoveEvent(ActionType::Down, Object());
    const CharacterLink* character = thing.GetInterface<CharacterLink>();
    if (character && character->IsInStrip()) {
        // It stays where the strip keeps it.
    } else if (!thing.IsActive()) {
        EngineLog::Info("cannot change parrent");
    } else {
        if (const Ref<SceneObject> root = FloorRoot()) thing.SetParent(root);
        go.EnableOrder(true);
        if (const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>()) gravity->EnableGravity(true);
    }
    go.m_Parent = nullptr;
    m_SnapObject = nullptr;
    m_HoldingObject = false;
}

void SnapperHolderDistance::SnapDelegate(Snapper& go, bool withsound) {
    // m_MinDistance is the largest distance accepted, measured without depth. Farther away nothing
    // changes: the item keeps its gravity, order and parent. An item set beforehand passes the
    // same test, as setup calls this too.
    if (glm::length(Vector2(Object().Position() - go.Object().Position())) > m_MinDistance) return;
    SnapperHolder::SnapDelegate(go, withsound);
}

void SnapperHolderDistance::BeforeRelease(Snapper& go) {
    // RemoveSnapDelegate skips this for an inactive item or one in the strip; here ordering comes
    // back for those as well.
    go.EnableOrder(true);
    m_HoldingObject = false;
}

}  // namespace topsy
