#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/broad_phase.h"

namespace topsy {

/// Remembers which colliders overlap a zone, and tells their objects. Notices go out in the order in which the
/// colliders were made, each first to the older collider's object.
class Contacts {
public:
    void Step(BroadPhase& colliders);

private:
    enum class State { Entering, Staying, Leaving, Frozen, Lost };

    struct Contact {
        std::uint64_t key;  ///< The two ids, the older in the upper half.
        Ref<Collider> older;
        Ref<Collider> newer;
        /// Those of the colliders, which are there as long as the colliders are.
        SceneObject* olderObject;
        SceneObject* newerObject;
        State state = State::Entering;
        bool olderHears = true;  ///< Whether the older one's object may hear that it stays.
        bool newerHears = true;
    };

    /// A place in `found_`, by its key.
    struct Keyed {
        std::uint64_t key;
        std::uint32_t place;
    };

    void FindOverlapsOfChanged(BroadPhase& colliders);
    /// Fills `keyed_` with the places of `found_` in the order of their keys.
    void SortFound();
    void Merge(BroadPhase& colliders);
    State NextState(const Contact& contact, bool stillFound, BroadPhase& colliders) const;
    static void Notify(State state, Ref<Collider> own, Ref<Collider> other);
    /// `settled` when neither collider has changed since the notices began.
    static void NotifyStay(bool settled, Ref<Collider> own, SceneObject& ownObject, Ref<Collider> other);
    static void Relisten(Contact& contact);

    std::vector<Contact> contacts_;  ///< Sorted by key, as is `fresh_`.
    std::vector<Contact> found_;     ///< In the order found.
    std::vector<Keyed> keyed_;
    std::vector<Keyed> reordered_;  ///< Room for sorting `keyed_`.
    std::vector<Contact> fresh_;    ///< Found and not known before.
    std::uint64_t listenersMade_ = 0;
    std::uint64_t activationChanges_ = 0;
    bool reactivated_ = false;  ///< Some object has been switched on or off since the last step.
};

}  // namespace topsy
