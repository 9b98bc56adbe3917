#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"

class b2DynamicTree;

namespace topsy {

class Collider;

/// Finds colliders by their bounds, in a time that does not depend on how many there are elsewhere. A single tree slows
/// down as it grows, so there is a small one for each cell of a coarse grid, which repeats across the world, and a
/// common one for what is too large for a cell.
class AreaIndex {
public:
    struct Entry {
        std::size_t tree;
        int proxy;
    };

    AreaIndex();
    ~AreaIndex();

    Entry Add(Collider& collider, const Rect& bounds);
    /// `motion` is how far it has just come; room is left for it to go on that way.
    void Move(Entry& entry, const Rect& bounds, Vector2 motion);
    void Remove(Entry entry);
    /// Appends the colliders that may reach into `area`.
    void Find(const Rect& area, std::vector<Collider*>& found) const;

private:
    Entry AddTo(std::size_t tree, Collider& collider, const Rect& bounds);

    std::vector<std::unique_ptr<b2DynamicTree>> trees_;  ///< Null for a cell in which nothing was ever added.
};

}  // namespace topsy
