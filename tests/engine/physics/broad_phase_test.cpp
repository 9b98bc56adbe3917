#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <random>
#include <vector>

#include "engine/physics/area_index.h"
#include "engine/physics/broad_phase.h"

namespace topsy {
namespace {

TEST(IdSet, HoldsWhatWasAddedThroughGrowingAndClearing) {
    IdSet set;
    // Far more than it first has room for, with ids that share their low bits.
    for (Id id = 1; id <= 3000; ++id) set.Add(id * 4096);
    set.Add(4096);
    for (Id id = 1; id <= 3000; ++id) {
        ASSERT_TRUE(set.Has(id * 4096)) << id;
        ASSERT_FALSE(set.Has(id * 4096 + 1)) << id;
    }
    set.Clear();
    EXPECT_FALSE(set.Has(4096));
    set.Add(7);
    EXPECT_TRUE(set.Has(7));
    EXPECT_FALSE(set.Has(4096));
}

TEST(AreaIndex, FindsJustWhatMeetsTheAreaThroughMovesAndRemovals) {
    // The index never follows its pointers, so room the size of a collider stands in for each.
    struct Stand {
        alignas(Collider) std::byte bytes[sizeof(Collider)];
    };
    std::array<Stand, 60> stand;
    const auto colliderAt = [&](std::size_t i) { return reinterpret_cast<Collider*>(&stand[i]); };
    std::array<std::optional<Rect>, stand.size()> bounds;
    std::array<AreaIndex::Entry, stand.size()> entries{};

    std::mt19937 random(5);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    // Small things, larger ones and a few as large as a room, some far beyond where the grids repeat.
    const auto someRect = [&] {
        const float size = std::array{0.0f, 0.5f, 1.5f, 6.0f, 40.0f}[random() % 5];
        const float reach = random() % 4 == 0 ? 600.0f : 12.0f;
        return Rect{between(-reach, reach), between(-reach, reach), size * between(0.5f, 1), size * between(0.5f, 1)};
    };

    AreaIndex index;
    for (int round = 0; round < 3000; ++round) {
        const std::size_t i = random() % stand.size();
        if (!bounds[i]) {
            bounds[i] = someRect();
            entries[i] = index.Add({*bounds[i], colliderAt(i), nullptr, static_cast<Id>(i + 1)});
        } else if (random() % 3 != 0) {
            // Mostly a short way, as things move from frame to frame, now and then across the world.
            *bounds[i] = random() % 8 == 0 ? someRect() : bounds[i]->Grown(Vector2(between(-0.2f, 0.2f)));
            index.Move(entries[i], *bounds[i]);
        } else {
            index.Remove(entries[i]);
            bounds[i].reset();
        }

        const Rect area = someRect();
        std::vector<AreaIndex::Found> found;
        index.Find(area, found);
        std::vector<Collider*> got;
        for (const AreaIndex::Found& filed : found) {
            got.push_back(filed.collider);
            const auto at = static_cast<std::size_t>(reinterpret_cast<Stand*>(filed.collider) - stand.data());
            ASSERT_TRUE(bounds[at]);
            EXPECT_EQ(filed.id, at + 1);
            EXPECT_EQ(filed.bounds.x, bounds[at]->x);
            EXPECT_EQ(filed.bounds.width, bounds[at]->width);
        }
        std::vector<Collider*> expected;
        for (std::size_t j = 0; j < stand.size(); ++j) {
            if (bounds[j] && bounds[j]->Overlaps(area)) expected.push_back(colliderAt(j));
        }
        std::ranges::sort(got);
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace topsy
