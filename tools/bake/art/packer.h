#pragma once

#include <optional>
#include <span>
#include <vector>

#include "bake/art/geometry.h"

namespace topsy::bake {

/// Where a cell's top left corner lies.
struct Slot {
    int page = 0;
    int x = 0;
    int y = 0;
};

/// The room left on one page, kept as all the largest free rectangles. They overlap one another.
class FreeSpace {
public:
    explicit FreeSpace(int side = kPageSize) : free_{{0, 0, side, side}} {}

    /// Takes the free corner that leaves the thinnest strip beside `size`, if there is room at all.
    std::optional<Rect> Take(Size size);

private:
    void Remove(const Rect& taken);

    std::vector<Rect> free_;
};

/// Lays groups of cells out on pages. A group shares two neighbouring pages at most, unless it needs more.
class Packer {
public:
    explicit Packer(int side = kPageSize) : side_(side) {}

    /// Returns a slot for each cell, in the same order. No cell may exceed a page.
    std::vector<Slot> Add(std::span<const Size> cells);

    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    /// Places all the cells on the `count` pages from `first` on, opening new ones as needed, or changes nothing.
    std::optional<std::vector<Slot>> TryPages(std::span<const Size> cells, int first, int count);

    int side_;
    std::vector<FreeSpace> pages_;
};

}  // namespace topsy::bake
