#include "engine/physics/area_index.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace topsy {
namespace {

constexpr float kCellSize = 4;
constexpr int kCellsAcross = 64;
/// A collider belongs to the cell of its lower left corner, and may reach this far beyond it.
constexpr float kLargestInCell = 3;
constexpr std::size_t kCommonTree = kCellsAcross * kCellsAcross;

int CellAt(float coordinate) {
    constexpr float kFarthest = 1e9f;
    return static_cast<int>(std::floor(std::fmin(std::fmax(coordinate, -kFarthest), kFarthest) / kCellSize));
}

std::size_t TreeOfCell(int x, int y) {
    return static_cast<std::size_t>(y) % kCellsAcross * kCellsAcross + static_cast<std::size_t>(x) % kCellsAcross;
}

std::size_t TreeFor(const Rect& bounds) {
    if (std::max(bounds.width, bounds.height) > kLargestInCell) return kCommonTree;
    return TreeOfCell(CellAt(bounds.x), CellAt(bounds.y));
}

b2AABB ToBox(const Rect& rect) {
    return {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
}

struct Collector {
    bool QueryCallback(int proxy) {
        found.push_back(static_cast<Collider*>(tree.GetUserData(proxy)));
        return true;
    }

    const b2DynamicTree& tree;
    std::vector<Collider*>& found;
};

}  // namespace

AreaIndex::AreaIndex() : trees_(kCommonTree + 1) {
    trees_[kCommonTree] = std::make_unique<b2DynamicTree>();
}

AreaIndex::~AreaIndex() = default;

AreaIndex::Entry AreaIndex::Add(Collider& collider, const Rect& bounds) {
    const std::size_t tree = TreeFor(bounds);
    if (!trees_[tree]) trees_[tree] = std::make_unique<b2DynamicTree>();
    return AddTo(tree, collider, bounds);
}

AreaIndex::Entry AreaIndex::AddTo(std::size_t tree, Collider& collider, const Rect& bounds) {
    return {tree, trees_[tree]->CreateProxy(ToBox(bounds), &collider)};
}

void AreaIndex::Move(Entry& entry, const Rect& bounds, Vector2 motion) {
    // Passing through an empty cell is not worth allocating a tree for.
    std::size_t to = TreeFor(bounds);
    if (!trees_[to]) to = kCommonTree;

    b2DynamicTree& from = *trees_[entry.tree];
    if (to == entry.tree) {
        from.MoveProxy(entry.proxy, ToBox(bounds), {motion.x, motion.y});
    } else {
        Remove(std::exchange(entry, AddTo(to, *static_cast<Collider*>(from.GetUserData(entry.proxy)), bounds)));
    }
}

void AreaIndex::Remove(Entry entry) {
    trees_[entry.tree]->DestroyProxy(entry.proxy);
}

void AreaIndex::Find(const Rect& area, std::vector<Collider*>& found) const {
    const auto search = [&](std::size_t tree) {
        if (!trees_[tree]) return;
        Collector collector{*trees_[tree], found};
        trees_[tree]->Query(&collector, ToBox(area));
    };
    const int left = CellAt(area.x - kLargestInCell);
    const int bottom = CellAt(area.y - kLargestInCell);
    const int right = std::min(CellAt(area.Max().x), left + kCellsAcross - 1);
    const int top = std::min(CellAt(area.Max().y), bottom + kCellsAcross - 1);
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) search(TreeOfCell(x, y));
    }
    search(kCommonTree);
}

}  // namespace topsy
