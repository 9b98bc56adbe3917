/*
 * Packs groups of cells by trying a run of neighbouring pages on copies of their free room, and
 * keeps the copies only once the whole group has found a place. On a page, a cell goes into the
 * tightest free rectangle, and the room it takes is then cut out of all the rectangles it touches.
 * A failed trial changes nothing, so the next run of pages starts from the same state.
 */
#include "bake/art/packer.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>
#include <utility>

namespace topsy::bake {
namespace {

constexpr int kNeighbouringPages = 2;

std::vector<std::size_t> LargestFirst(std::span<const Size> cells) {
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal areas keep their order, so the same cells give the same layout.
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return cells[i].width * cells[i].height; });
    return order;
}

}  // namespace

std::optional<Rect> FreeSpace::Take(Size size) {
    const auto waste = [size](const Rect& room) {
        const int beside = room.width - size.width;
        const int below = room.height - size.height;
        // False sorts before true, so rooms that fit come first. For a cell of 10 by 10, a room of
        // 12 by 30 scores (false, 2, 20) and beats one of 15 by 15 with (false, 5, 5).
        return std::tuple(beside < 0 || below < 0, std::min(beside, below), std::max(beside, below));
    };
    const auto best = std::ranges::min_element(free_, {}, waste);
    if (best == free_.end()) return std::nullopt;
    const Rect taken{best->x, best->y, size.width, size.height};
    // If even the best room is too small, none fits.
    if (!best->Contains(taken)) return std::nullopt;
    Remove(taken);
    return taken;
}

void FreeSpace::Remove(const Rect& taken) {
    std::vector<Rect> remnants;
    for (const Rect& room : free_) {
        if (!room.Overlaps(taken)) continue;
        // What is left to the left, above, to the right and below, each at the room's full length,
        // which is why free rectangles overlap.
        remnants.push_back({room.x, room.y, taken.x - room.x, room.height});
        remnants.push_back({room.x, room.y, room.width, taken.y - room.y});
        remnants.push_back({taken.Right(), room.y, room.Right() - taken.Right(), room.height});
        remnants.push_back({room.x, taken.Bottom(), room.width, room.Bottom() - taken.Bottom()});
    }
    std::erase_if(free_, [&](const Rect& room) { return room.Overlaps(taken); });
    for (const Rect& remnant : remnants) {
        if (remnant.IsEmpty() || std::ranges::any_of(free_, [&](const Rect& room) { return room.Contains(remnant); })) {
            continue;
        }
        // Keeps the list free of rectangles that lie inside another.
        std::erase_if(free_, [&](const Rect& room) { return remnant.Contains(room); });
        free_.push_back(remnant);
    }
}

std::vector<Slot> Packer::Add(std::span<const Size> cells) {
    for (int count = kNeighbouringPages;; ++count) {
        // Starting at `PageCount()` tries new pages alone. The search ends because, with as many
        // new pages as cells, each cell can have its own.
        for (int first = 0; first <= PageCount(); ++first) {
            if (auto slots = TryPages(cells, first, count)) return std::move(*slots);
        }
    }
}

std::optional<std::vector<Slot>> Packer::TryPages(std::span<const Size> cells, int first, int count) {
    std::vector<FreeSpace> trial(pages_.begin() + first, pages_.begin() + std::min(first + count, PageCount()));
    trial.resize(count, FreeSpace(side_));
    std::vector<Slot> slots(cells.size());
    int used = 0;
    for (const std::size_t cell : LargestFirst(cells)) {
        int page = 0;
        std::optional<Rect> rect;
        while (!(rect = trial[page].Take(cells[cell]))) {
            if (++page == count) return std::nullopt;
        }
        slots[cell] = {first + page, rect->x, rect->y};
        used = std::max(used, page + 1);
    }
    // Pages that the trial left unused are not opened: with 3 pages, `first` 2 and `used` 2, there
    // are 4 afterwards.
    pages_.resize(std::max(PageCount(), first + used));
    std::move(trial.begin(), trial.begin() + used, pages_.begin() + first);
    return slots;
}

}  // namespace topsy::bake
