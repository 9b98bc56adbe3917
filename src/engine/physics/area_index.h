#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

class Collider;

/// Finds colliders by their bounds, in a time that does not depend on how many there are elsewhere. Each is filed with
/// its bounds under one cell of a grid, the cell of its lower left corner, so that a search reads a few short lists of
/// rectangles and follows no pointer it does not need. The grid repeats across the world. There is a fine grid for
/// the many small things, a coarse one for the larger, and a plain list for what is too large even for that.
class AreaIndex {
public:
    /// Where a collider is filed. It must stay where it is while it is filed, as a move in the lists updates it.
    struct Entry {
        std::uint32_t list = 0;
        std::uint32_t slot = 0;
    };
    /// A collider that a search finds, with the bounds it is filed under, so that the finder can sort out those that do
    /// not meet what it is looking for without reaching them.
    struct Found {
        Rect bounds;
        Collider* collider;
    };

    AreaIndex();

    void Add(Entry& entry, Collider& collider, const Rect& bounds);
    void Move(Entry& entry, const Rect& bounds);
    void Remove(const Entry& entry);
    /// Appends the colliders whose bounds meet `area`, edges that touch included.
    void Find(const Rect& area, std::vector<Found>& found) const;

private:
    struct Filed {
        Rect bounds;
        Collider* collider;
        Entry* entry;
    };

    std::vector<std::vector<Filed>> lists_;
};

}  // namespace topsy
