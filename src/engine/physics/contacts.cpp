#include "engine/physics/contacts.h"

#include <algorithm>

namespace topsy {

void Contacts::Step(BroadPhase& colliders) {
    FindOverlapsOfChanged(colliders);
    Merge();
    // What the notices move or switch counts towards the next step.
    colliders.ForgetChanges();

    for (const Contact& contact : contacts_) {
        if (contact.state == State::Frozen) continue;
        Notify(contact.state, contact.older, contact.newer);
        Notify(contact.state, contact.newer, contact.older);
    }
    std::erase_if(contacts_, [](const Contact& contact) { return contact.state == State::Leaving; });
}

void Contacts::FindOverlapsOfChanged(BroadPhase& colliders) {
    found_.clear();
    for (const Ref<Collider> changed : colliders.Changed()) {
        Collider* const own = changed.Get();
        if (!own || !own->IsRunning() || !own->WorldShape().IsUsable()) continue;
        const auto among = own->IsZone() ? BroadPhase::Among::All : BroadPhase::Among::Zones;
        for (Collider* const other : colliders.Query(own->Bounds(), among)) {
            const auto [older, newer] = own->GetId() < other->GetId() ? std::pair(own, other) : std::pair(other, own);
            const bool foundFromOtherSide = other == older && BroadPhase::HasChanged(*other);
            if (foundFromOtherSide || &own->Object() == &other->Object()) continue;
            if (own->WorldShape().Overlaps(other->WorldShape())) {
                found_.push_back({std::uint64_t{older->GetId()} << 32 | newer->GetId(), older, newer});
            }
        }
    }
    std::ranges::sort(found_, {}, &Contact::key);
}

void Contacts::Merge() {
    merged_.clear();
    auto fresh = found_.begin();
    for (Contact& contact : contacts_) {
        while (fresh != found_.end() && fresh->key < contact.key) merged_.push_back(*fresh++);
        const bool stillFound = fresh != found_.end() && fresh->key == contact.key;
        if (stillFound) ++fresh;
        contact.state = NextState(contact, stillFound);
        if (contact.state != State::Lost) merged_.push_back(contact);
    }
    merged_.insert(merged_.end(), fresh, found_.end());
    contacts_.swap(merged_);
}

Contacts::State Contacts::NextState(const Contact& contact, bool stillFound) {
    const Collider* const older = contact.older.Get();
    const Collider* const newer = contact.newer.Get();
    if (!older || !newer) return State::Lost;
    if (stillFound) return State::Staying;
    if (!older->Object().IsActive() && !newer->Object().IsActive()) return State::Frozen;
    const bool undisturbed = !BroadPhase::HasChanged(*older) && !BroadPhase::HasChanged(*newer);
    return undisturbed && contact.state != State::Frozen ? State::Staying : State::Leaving;
}

void Contacts::Notify(State state, Ref<Collider> own, Ref<Collider> other) {
    const Collider* const ownCollider = own.Get();
    const Collider* const otherCollider = other.Get();
    if (!ownCollider || !otherCollider) return;
    SceneObject& object = ownCollider->Object();
    // Most contacts stay, and most components would only run the empty default of OnZoneStay.
    const bool staying = state == State::Staying;
    const auto listens = [](const Component& component) { return component.Type().overrides.zoneStay; };
    if (staying) {
        if (!object.MayHearZoneStay() || std::ranges::none_of(object.Components(), listens) ||
            !ownCollider->IsRunning() || !otherCollider->IsRunning()) {
            return;
        }
    }
    const auto notice = state == State::Entering ? &Component::OnZoneEnter
                        : staying                ? &Component::OnZoneStay
                                                 : &Component::OnZoneExit;
    object.ForEach([&](Component& component) {
        if (staying && !listens(component)) return;
        if (component.IsAwake() && other) EngineLog::Guard(&component, [&] { (component.*notice)(*other); });
    });
}

}  // namespace topsy
