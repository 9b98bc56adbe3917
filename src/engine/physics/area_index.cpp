#include "engine/physics/area_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace topsy {
namespace {

/// A thing belongs to a grid whose cells are at least as large as it is, and may reach one cell beyond its own.
struct Grid {
    float cellSize;
    int cellsAcross;
    std::size_t firstList;
};

constexpr std::array kGrids{Grid{2, 64, 0}, Grid{8, 16, 64 * 64}};
constexpr std::size_t kLargeList = 64 * 64 + 16 * 16;

int CellAt(float coordinate, float cellSize) {
    // Written out, as the library's floor is a call; what is not a number counts as far to the left.
    constexpr float kFarthest = 1e9f;
    float cell = coordinate / cellSize;
    cell = cell > -kFarthest ? cell : -kFarthest;
    cell = cell < kFarthest ? cell : kFarthest;
    const int whole = static_cast<int>(cell);
    return cell < static_cast<float>(whole) ? whole - 1 : whole;
}

std::size_t ListOfCell(const Grid& grid, int x, int y) {
    const auto across = static_cast<std::size_t>(grid.cellsAcross);
    // Unsigned wrapping keeps the pattern repeating across zero, as the number of cells divides 2^32.
    return grid.firstList + static_cast<std::uint32_t>(y) % across * across + static_cast<std::uint32_t>(x) % across;
}

std::size_t ListFor(const Rect& bounds) {
    const float extent = std::max(bounds.width, bounds.height);
    for (const Grid& grid : kGrids) {
        if (extent <= grid.cellSize) {
            return ListOfCell(grid, CellAt(bounds.x, grid.cellSize), CellAt(bounds.y, grid.cellSize));
        }
    }
    return kLargeList;
}

}  // namespace

AreaIndex::AreaIndex() : lists_(kLargeList + 1) {}

void AreaIndex::Add(Entry& entry, Collider& collider, const Rect& bounds) {
    std::vector<Filed>& list = lists_[ListFor(bounds)];
    entry = {static_cast<std::uint32_t>(&list - lists_.data()), static_cast<std::uint32_t>(list.size())};
    list.push_back({bounds, &collider, &entry});
}

void AreaIndex::Move(Entry& entry, const Rect& bounds) {
    if (ListFor(bounds) == entry.list) {
        lists_[entry.list][entry.slot].bounds = bounds;
        return;
    }
    Collider& collider = *lists_[entry.list][entry.slot].collider;
    Remove(entry);
    Add(entry, collider, bounds);
}

void AreaIndex::Remove(const Entry& entry) {
    std::vector<Filed>& list = lists_[entry.list];
    if (entry.slot + 1 != list.size()) {
        list[entry.slot] = list.back();
        list[entry.slot].entry->slot = entry.slot;
    }
    list.pop_back();
}

void AreaIndex::Find(const Rect& area, std::vector<Collider*>& found) const {
    const auto search = [&](std::size_t list) {
        for (const Filed& filed : lists_[list]) {
            if (filed.bounds.Overlaps(area)) found.push_back(filed.collider);
        }
    };
    for (const Grid& grid : kGrids) {
        const int left = CellAt(area.x - grid.cellSize, grid.cellSize);
        const int bottom = CellAt(area.y - grid.cellSize, grid.cellSize);
        const int right = std::min(CellAt(area.Max().x, grid.cellSize), left + grid.cellsAcross - 1);
        const int top = std::min(CellAt(area.Max().y, grid.cellSize), bottom + grid.cellsAcross - 1);
        for (int y = bottom; y <= top; ++y) {
            for (int x = left; x <= right; ++x) search(ListOfCell(grid, x, y));
        }
    }
    search(kLargeList);
}

}  // namespace topsy
