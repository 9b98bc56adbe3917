#include "engine/physics/broad_phase.h"

namespace topsy {

void BroadPhase::Touch(Collider& collider) {
    if (!std::exchange(collider.misfiled_, true)) misfiled_.push_back(collider);
    NoteChange(collider);
}

void BroadPhase::Remove(Collider& collider) {
    Unfile(collider);
    NoteChange(collider);
}

std::span<Collider* const> BroadPhase::Query(const Rect& area, Among among) {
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
}

void BroadPhase::NoteChange(Collider& collider) {
    if (!std::exchange(collider.changed_, true)) changed_.push_back(collider);
}

void BroadPhase::Refile(Collider& collider) {
    collider.misfiled_ = false;
    if (!collider.IsRunning() || !collider.WorldShape().IsUsable()) return Unfile(collider);

    const Rect bounds = collider.Bounds();
    if (collider.entry_) {
        IndexOf(collider).Move(*collider.entry_, bounds);
    } else {
        IndexOf(collider).Add(collider.entry_.emplace(), collider, bounds);
    }
}

void BroadPhase::Unfile(Collider& collider) {
    if (const auto entry = std::exchange(collider.entry_, std::nullopt)) IndexOf(collider).Remove(*entry);
}

}  // namespace topsy
