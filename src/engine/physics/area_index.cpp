#include "engine/physics/area_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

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

AreaIndex::AreaIndex() : heads_(kLargeList + 1, kNone) {}

AreaIndex::Entry AreaIndex::Add(const Found& filed) {
    Entry entry = free_;
    if (entry == kNone) {
        entry = static_cast<Entry>(pool_.size());
        pool_.emplace_back();
    } else {
        free_ = pool_[entry].next;
    }
    pool_[entry].found = filed;
    Link(entry, static_cast<std::uint32_t>(ListFor(filed.bounds)));
    return entry;
}

void AreaIndex::Move(Entry entry, const Rect& bounds) {
    Filed& filed = pool_[entry];
    filed.found.bounds = bounds;
    const auto list = static_cast<std::uint32_t>(ListFor(bounds));
    if (list == filed.list) return;
    Unlink(entry);
    Link(entry, list);
}

void AreaIndex::Remove(Entry entry) {
    Unlink(entry);
    pool_[entry].found.collider = nullptr;
    pool_[entry].next = std::exchange(free_, entry);
}

void AreaIndex::Link(Entry entry, std::uint32_t list) {
    Filed& filed = pool_[entry];
    filed.list = list;
    filed.previous = kNone;
    filed.next = std::exchange(heads_[list], entry);
    if (filed.next != kNone) pool_[filed.next].previous = entry;
}

void AreaIndex::Unlink(Entry entry) {
    const Filed& filed = pool_[entry];
    (filed.previous == kNone ? heads_[filed.list] : pool_[filed.previous].next) = filed.next;
    if (filed.next != kNone) pool_[filed.next].previous = filed.previous;
}

void AreaIndex::Find(const Rect& area, std::vector<Found>& found) const {
    const auto search = [&](std::size_t list) {
        for (std::uint32_t entry = heads_[list]; entry != kNone;) {
            const Filed& filed = pool_[entry];
            if (filed.found.bounds.Overlaps(area)) found.push_back(filed.found);
            entry = filed.next;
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
