/*
 * Puts off the filing of moved colliders until someone searches. Touch only marks a collider and
 * lists it once; Query refiles those listed that still exist before it looks, so several moves
 * between two queries cost one refiling. Changes are noted by flag, list and id until
 * ForgetChanges clears all three together.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace topsy {

// Room for as many changes in a step as dragging with every finger brings, without growing.
IdSet::IdSet() : slots_(512, kNone), shift_(32 - 9) {}

void IdSet::Add(Id id) {
    // Growing beyond half full keeps slots empty, and an empty slot is what ends the probing here
    // and in Has. With 512 slots, the 257th id doubles them to 1024, and the shift drops from 23
    // to 22 to give ten bits.
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<Id> held = std::exchange(slots_, std::vector<Id>(2 * slots_.size(), kNone));
        --shift_;
        count_ = 0;
        for (const Id kept : held) {
            if (kept != kNone) Add(kept);
        }
    }
    std::size_t slot = SlotOf(id);
    while (slots_[slot] != kNone && slots_[slot] != id) slot = (slot + 1) & (slots_.size() - 1);
    if (slots_[slot] == kNone) ++count_;
    slots_[slot] = id;
}

void IdSet::Clear() {
    if (std::exchange(count_, 0) > 0) std::ranges::fill(slots_, kNone);
}

void BroadPhase::Touch(Collider& collider) {
    if (!std::exchange(collider.misfiled_, true)) misfiled_.push_back(collider);
    NoteChange(collider);
}

void BroadPhase::Remove(Collider& collider) {
    Unfile(collider);
    NoteChange(collider);
}

std::span<const AreaIndex::Found> BroadPhase::Query(const Rect& area, Among among) {
    for (const Ref<Collider> collider : misfiled_) {
        if (collider) Refile(*collider);
    }
    misfiled_.clear();

    found_.clear();
    zones_.Find(area, found_);
    if (among == Among::All) solids_.Find(area, found_);
    return found_;
}

void BroadPhase::ForgetChanges() {
    for (const Ref<Collider> collider : changed_) {
        if (collider) collider->changed_ = false;
    }
    changed_.clear();
    changedIds_.Clear();
}

void BroadPhase::NoteChange(Collider& collider) {
    if (std::exchange(collider.changed_, true)) return;
    changed_.push_back(collider);
    changedIds_.Add(collider.GetId());
}

void BroadPhase::Refile(Collider& collider) {
    collider.misfiled_ = false;
    if (!collider.IsRunning() || !collider.WorldShape().IsUsable()) return Unfile(collider);

    const Rect bounds = collider.Bounds();
    if (collider.entry_) {
        IndexOf(collider).Move(*collider.entry_, bounds);
    } else {
        collider.entry_ = IndexOf(collider).Add({bounds, &collider, &collider.Object(), collider.GetId()});
    }
}

// The zone flag picks the index, so it must not change while the collider has an entry. Without an
// entry this does nothing, so a second removal is harmless.
void BroadPhase::Unfile(Collider& collider) {
    if (const auto entry = std::exchange(collider.entry_, std::nullopt)) IndexOf(collider).Remove(*entry);
}

}  // namespace topsy
