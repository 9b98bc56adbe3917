#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

class Collider;
class SceneObject;

/// Finds colliders by their bounds, in a time that does not depend on how many there are elsewhere. Each is filed with
/// its bounds under one cell of a grid, the cell of its lower left corner, so that a search reads a few short lists of
/// rectangles and follows no pointer it does not need. The grid repeats across the world. There is a fine grid for
/// the many small things, a coarse one for the larger, and a plain list for what is too large even for that.
///
/// All the lists share one pool of entries, linked both ways, so that moving a thing to a cell that never held as many
/// makes no room, and a search stays within one small block of memory.
class AreaIndex {
public:
    /// Where a collider is filed, good until it is removed.
    using Entry = std::uint32_t;
    /// A collider that a search finds, with the bounds it is filed under, its object and its id, so that the finder can
    /// sort out those that do not meet what it is looking for, or that it need not look at, without reaching them.
    struct Found {
        Rect bounds;
        Collider* collider;
        const SceneObject* object;
        std::uint32_t id;
    };

    AreaIndex();

    Entry Add(const Found& filed);
    void Move(Entry entry, const Rect& bounds);
    void Remove(Entry entry);
    /// Appends the colliders whose bounds meet `area`, edges that touch included.
    void Find(const Rect& area, std::vector<Found>& found) const;

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    struct Filed {
        Found found;
        std::uint32_t list;
        std::uint32_t previous;
        std::uint32_t next;  ///< In the list, or in the free entries once it has been removed.
    };

    void Link(Entry entry, std::uint32_t list);
    void Unlink(Entry entry);

    std::vector<Filed> pool_;
    std::uint32_t free_ = kNone;
    /// The first entry of each list.
    std::vector<std::uint32_t> heads_;
};

}  // namespace topsy
