#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider.h"

namespace topsy {

/// Files the running colliders by their bounds, and keeps track of which have changed. One that rests costs nothing.
class BroadPhase {
public:
    enum class Among { Zones, All };

    /// The collider has come, moved or changed its form.
    void Touch(Collider& collider);
    void Remove(Collider& collider);

    /// The colliders that may reach into `area`, in no particular order. Good until the next query.
    std::span<Collider* const> Query(const Rect& area, Among among);

    /// Those touched or removed since ForgetChanges.
    std::span<const Ref<Collider>> Changed() const { return changed_; }
    static bool HasChanged(const Collider& collider) { return collider.changed_; }
    void ForgetChanges();

private:
    void NoteChange(Collider& collider);
    void Refile(Collider& collider);
    void Unfile(Collider& collider);
    AreaIndex& IndexOf(const Collider& collider) { return collider.IsZone() ? zones_ : solids_; }

    // Most things that move are no zones, and need only look among the zones.
    AreaIndex zones_;
    AreaIndex solids_;
    std::vector<Ref<Collider>> misfiled_;
    std::vector<Ref<Collider>> changed_;
    std::vector<Collider*> found_;
};

}  // namespace topsy
