/*
 * Packs 40 groups of 25 random cells, checks each placement against the earlier ones on its page,
 * and then how full the pages are. A second test packs one group of the largest cells, which must
 * take a page each.
 */
#include "bake/art/packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace topsy::bake {
namespace {

TEST(Packer, PacksTightlyWithoutOverlapAndKeepsGroupsTogether) {
    std::mt19937 random;
    // About one side in five is drawn from 20 to 719, the others from 20 to 219.
    const auto side = [&] { return static_cast<int>(20 + random() % (random() % 5 == 0 ? 700 : 200)); };
    Packer packer;
    std::map<int, std::vector<Rect>> pages;
    double area = 0;
    for (int group = 0; group < 40; ++group) {
        std::vector<Size> cells(25);
        std::ranges::generate(cells, [&] { return CellSize({side(), side()}); });
        const auto slots = packer.Add(cells);
        const auto [first, last] = std::ranges::minmax(slots, {}, &Slot::page);
        // A group may straddle two pages but no more.
        EXPECT_LE(last.page - first.page, 1);

        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Rect rect{slots[i].x, slots[i].y, cells[i].width, cells[i].height};
            ASSERT_TRUE((Rect{0, 0, kPageSize, kPageSize}.Contains(rect)));
            // Contains has ruled out negative places, so the sum is 0 only if both remainders are.
            ASSERT_EQ(rect.x % kAlignment + rect.y % kAlignment, 0);
            auto& page = pages[slots[i].page];
            ASSERT_TRUE(std::ranges::none_of(page, [&](const Rect& other) { return other.Overlaps(rect); }));
            page.push_back(rect);
            area += rect.width * rect.height;
        }
    }
    // The last page counts in full, however empty it is.
    EXPECT_GT(area / packer.PageCount() / (kPageSize * kPageSize), 0.8);
}

TEST(Packer, GroupMayFillManyPages) {
    Packer packer;
    packer.Add(std::vector(5, CellSize({kMaxSpriteSize, kMaxSpriteSize})));
    EXPECT_EQ(packer.PageCount(), 5);
}

}  // namespace
}  // namespace topsy::bake
