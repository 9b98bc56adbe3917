#include "engine/physics/area_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace topsy {
namespace {

/// A thing belongs to a grid whose cells are at least as large as it is, and may reach one cell beyond its own. The
/// sizes are powers of two, so that a cell is found without dividing.
struct Grid {
    float cellSize;
    float perCell;  ///< 1 / cellSize, exactly.
    std::uint32_t cellsAcross;
    std::size_t firstList;
};

constexpr std::array kGrids{Grid{2, 0.5f, 64, 0}, Grid{8, 0.125f, 16, 64 * 64}};
constexpr std::size_t kLargeList = 64 * 64 + 16 * 16;

int CellAt(float coordinate, const Grid& grid) {
    // Written out, as the library's floor is a call; what is not a number counts as far to the left.
    constexpr float kFarthest = 1e9f;
    float cell = coordinate * grid.perCell;
    cell = cell > -kFarthest ? cell : -kFarthest;
    cell = cell < kFarthest ? cell : kFarthest;
    const int whole = static_cast<int>(cell);
    return cell < static_cast<float>(whole) ? whole - 1 : whole;
}

/// The cells repeat across the world. Unsigned wrapping keeps the pattern going across zero, as the number of cells
/// divides 2^32.
std::size_t Wrapped(const Grid& grid, int cell) {
    return static_cast<std::uint32_t>(cell) & (grid.cellsAcross - 1);
}

std::size_t ListOfCell(const Grid& grid, int x, int y) {
    return grid.firstList + Wrapped(grid, y) * grid.cellsAcross + Wrapped(grid, x);
}

std::size_t ListFor(const Rect& bounds) {
    const float extent = std::max(bounds.width, bounds.height);
    for (const Grid& grid : kGrids) {
        if (extent <= grid.cellSize) {
            return ListOfCell(grid, CellAt(bounds.x, grid), CellAt(bounds.y, grid));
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

void AreaIndex::Find(const Rect& area, std::vector<Found>& found) const {
    const auto search = [&](std::size_t list) {
        for (const Filed& filed : lists_[list]) {
            if (filed.bounds.Overlaps(area)) found.push_back({filed.bounds, filed.collider});
        }
    };
    for (const Grid& grid : kGrids) {
        const int across = static_cast<int>(grid.cellsAcross);
        const int left = CellAt(area.x - grid.cellSize, grid);
        const int bottom = CellAt(area.y - grid.cellSize, grid);
        const int right = std::min(CellAt(area.Max().x, grid), left + across - 1);
        const int top = std::min(CellAt(area.Max().y, grid), bottom + across - 1);
        for (int y = bottom; y <= top; ++y) {
            const std::size_t row = grid.firstList + Wrapped(grid, y) * grid.cellsAcross;
            for (int x = left; x <= right; ++x) search(row + Wrapped(grid, x));
        }
    }
    search(kLargeList);
}

}  // namespace topsy
