#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider.h"

namespace topsy {

/// A set of ids that is quick to ask and to empty while it is small.
class IdSet {
public:
    IdSet();
    void Add(Id id);
    bool Has(Id id) const {
        for (std::size_t slot = SlotOf(id);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] == id) return true;
            if (slots_[slot] == kNone) return false;
        }
    }
    void Clear();

private:
    static constexpr Id kNone = 0;  ///< No object or component has it.

    std::size_t SlotOf(Id id) const { return (id * 0x9E3779B9u) >> shift_; }

    std::vector<Id> slots_;  ///< A power of two of them, at most half used.
    std::size_t count_ = 0;
    int shift_;
};

/// Files the running colliders by their bounds, and keeps track of which have changed. One that rests costs nothing.
class BroadPhase {
public:
    enum class Among { Zones, All };

    // As many as a search finds round anything in the building, so that none has to make room in a frame.
    BroadPhase() { found_.reserve(512); }

    /// The collider has come, moved or changed its form.
    void Touch(Collider& collider);
    void Remove(Collider& collider);

    /// The colliders whose bounds meet `area`, with those bounds, in no particular order. Good until the next query.
    std::span<const AreaIndex::Found> Query(const Rect& area, Among among);

    /// Those touched or removed since ForgetChanges.
    std::span<const Ref<Collider>> Changed() const { return changed_; }
    static bool HasChanged(const Collider& collider) { return collider.changed_; }
    /// The same by id, which also answers for a collider that is gone, without reaching it.
    bool HasChanged(Id collider) const { return changedIds_.Has(collider); }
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
    IdSet changedIds_;
    std::vector<AreaIndex::Found> found_;
};

}  // namespace topsy
