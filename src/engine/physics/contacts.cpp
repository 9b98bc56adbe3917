#include "engine/physics/contacts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

namespace topsy {

void Contacts::Step(BroadPhase& colliders) {
    FindOverlapsOfChanged(colliders);
    Merge(colliders);
    // What the notices move or switch counts towards the next step.
    colliders.ForgetChanges();

    const std::uint64_t listenersMade = SceneObject::ZoneStayListenersMade();
    const bool relisten = std::exchange(listenersMade_, listenersMade) != listenersMade;
    for (Contact& contact : contacts_) {
        if (relisten || contact.state == State::Entering) Relisten(contact);
        if (contact.state == State::Frozen) continue;
        if (contact.state != State::Staying) {
            Notify(contact.state, contact.older, contact.newer);
            Notify(contact.state, contact.newer, contact.older);
            continue;
        }
        // Removing a collider, switching it off or moving it counts as its change, so while neither has changed both
        // are still there and running, as the step found them, and nothing need be asked of them.
        const auto settled = [&] {
            return !colliders.HasChanged(static_cast<Id>(contact.key >> 32)) &&
                   !colliders.HasChanged(static_cast<Id>(contact.key));
        };
        if (contact.olderHears) NotifyStay(settled(), contact.older, *contact.olderObject, contact.newer);
        if (contact.newerHears) NotifyStay(settled(), contact.newer, *contact.newerObject, contact.older);
    }
    std::erase_if(contacts_, [](const Contact& contact) { return contact.state == State::Leaving; });
}

void Contacts::FindOverlapsOfChanged(BroadPhase& colliders) {
    // Colliders that move together, as those on one bone or one character do, change one after another. So each search
    // covers a margin round the collider, and the next one that lies within it takes what was found there; nothing is
    // filed anew before the loop ends. A unit of margin spares half the searches and costs less than it spares.
    constexpr float kShared = 1;
    const auto within = [](const Rect& inner, const Rect& outer) {
        return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    };
    std::optional<std::pair<Rect, BroadPhase::Among>> searched;
    // Good until the next search, as nothing else searches while the loop runs.
    std::span<const AreaIndex::Found> nearby;

    found_.clear();
    for (const Ref<Collider> changed : colliders.Changed()) {
        Collider* const own = changed.Get();
        if (!own || !own->IsRunning() || !own->WorldShape().IsUsable()) continue;
        const auto among = own->IsZone() ? BroadPhase::Among::All : BroadPhase::Among::Zones;
        const Rect bounds = own->Bounds();
        if (!searched || searched->second != among || !within(bounds, searched->first)) {
            searched.emplace(bounds.Grown(Vector2(kShared)), among);
            nearby = colliders.Query(searched->first, among);
        }
        // Most of what lies round the collider does not meet it, and is told so by the bounds it was filed with; a
        // third of the rest is on its own object or has been found from the other side, as the index tells without
        // reaching the other collider.
        const Id ownId = own->GetId();
        const SceneObject* const ownObject = &own->Object();
        for (const AreaIndex::Found& other : nearby) {
            if (!other.bounds.Overlaps(bounds) || other.object == ownObject) continue;
            const bool otherIsOlder = other.id < ownId;
            if (otherIsOlder && colliders.HasChanged(other.id)) continue;
            if (own->WorldShape().Overlaps(other.collider->WorldShape())) {
                const auto [older, newer] =
                    otherIsOlder ? std::pair(other.collider, own) : std::pair(own, other.collider);
                found_.push_back({std::uint64_t{older->GetId()} << 32 | newer->GetId(), older, newer, &older->Object(),
                                  &newer->Object()});
            }
        }
    }
    SortFound();
}

void Contacts::SortFound() {
    // The keys come in no order, and comparing them would mispredict about every other branch, so they are sorted a
    // byte at a time, from the lowest, without comparing. A byte that is the same in every key, as the top one of an id
    // mostly is, is passed over.
    keyed_.clear();
    std::uint64_t everywhere = ~std::uint64_t{0};
    std::uint64_t somewhere = 0;
    for (std::size_t place = 0; place < found_.size(); ++place) {
        const std::uint64_t key = found_[place].key;
        keyed_.push_back({key, static_cast<std::uint32_t>(place)});
        everywhere &= key;
        somewhere |= key;
    }
    const std::uint64_t varying = everywhere ^ somewhere;
    reordered_.resize(keyed_.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if ((varying >> shift & 0xFF) == 0) continue;
        std::array<std::uint32_t, 256> starts{};
        for (const Keyed& keyed : keyed_) ++starts[keyed.key >> shift & 0xFF];
        std::uint32_t start = 0;
        for (std::uint32_t& count : starts) start += std::exchange(count, start);
        for (const Keyed& keyed : keyed_) reordered_[starts[keyed.key >> shift & 0xFF]++] = keyed;
        keyed_.swap(reordered_);
    }
}

void Contacts::Merge(BroadPhase& colliders) {
    const std::uint64_t activationChanges = SceneObject::ActivationChanges();
    reactivated_ = std::exchange(activationChanges_, activationChanges) != activationChanges;
    // Most of what is found is known already, so states change in place and only the new contacts are merged in.
    fresh_.clear();
    auto found = keyed_.begin();
    for (Contact& contact : contacts_) {
        while (found != keyed_.end() && found->key < contact.key) fresh_.push_back(found_[found++->place]);
        const bool stillFound = found != keyed_.end() && found->key == contact.key;
        if (stillFound) ++found;
        contact.state = NextState(contact, stillFound, colliders);
    }
    for (; found != keyed_.end(); ++found) fresh_.push_back(found_[found->place]);
    std::erase_if(contacts_, [](const Contact& contact) { return contact.state == State::Lost; });
    if (fresh_.empty()) return;

    // From the back, so that each contact moves at most once.
    const auto kept = static_cast<std::ptrdiff_t>(contacts_.size());
    contacts_.resize(contacts_.size() + fresh_.size());
    auto known = contacts_.begin() + kept;
    auto to = contacts_.end();
    for (auto next = fresh_.end(); next != fresh_.begin();) {
        if (known != contacts_.begin() && std::prev(known)->key > std::prev(next)->key) {
            *--to = *--known;
        } else {
            *--to = *--next;
        }
    }
}

Contacts::State Contacts::NextState(const Contact& contact, bool stillFound, BroadPhase& colliders) const {
    // Found now, both are there. Switching a collider's object off or destroying the collider counts as its change, so
    // an undisturbed pair stays as it was, and most pairs are settled without reaching either collider. Only a frozen
    // pair must look again when something has been switched on, as a collider that is off does not change with it.
    if (stillFound) return State::Staying;
    const auto older = static_cast<Id>(contact.key >> 32);
    const auto newer = static_cast<Id>(contact.key);
    const bool undisturbed = !colliders.HasChanged(older) && !colliders.HasChanged(newer);
    if (undisturbed && contact.state != State::Frozen) return State::Staying;
    if (undisturbed && !reactivated_) return State::Frozen;
    const Collider* const olderCollider = contact.older.Get();
    const Collider* const newerCollider = contact.newer.Get();
    if (!olderCollider || !newerCollider) return State::Lost;
    if (!olderCollider->Object().IsActive() && !newerCollider->Object().IsActive()) return State::Frozen;
    return State::Leaving;
}

void Contacts::Relisten(Contact& contact) {
    contact.olderHears = contact.older && contact.olderObject->MayHearZoneStay();
    contact.newerHears = contact.newer && contact.newerObject->MayHearZoneStay();
}

void Contacts::Notify(State state, Ref<Collider> own, Ref<Collider> other) {
    const Collider* const ownCollider = own.Get();
    if (!ownCollider || !other) return;
    const auto notice = state == State::Entering ? &Component::OnZoneEnter : &Component::OnZoneExit;
    ownCollider->Object().ForEach([&](Component& component) {
        if (component.IsAwake() && other) EngineLog::Guard(&component, [&] { (component.*notice)(*other); });
    });
}

void Contacts::NotifyStay(bool settled, Ref<Collider> own, SceneObject& ownObject, Ref<Collider> other) {
    if (!settled) {
        const Collider* const ownCollider = own.Get();
        const Collider* const otherCollider = other.Get();
        if (!ownCollider || !otherCollider || !ownCollider->IsRunning() || !otherCollider->IsRunning()) return;
    }
    // Most components would only run the empty default of OnZoneStay.
    ownObject.ForEachHearingZoneStay([&](Component& component) {
        if (component.IsAwake() && other) EngineLog::Guard(&component, [&] { component.OnZoneStay(*other); });
    });
}

}  // namespace topsy
