/*
 * Draws ink into square cells and checks the polygon that OutlineOf puts round it: few corners,
 * all ink inside with the reach to spare, and clearly less area than the rectangle. Where a
 * polygon would save too little, the result must be empty.
 */
#include "bake/art/outline.h"

#include <gmock/gmock.h>

namespace topsy::bake {
namespace {

Image Cell(int side, auto&& inked) {
    // Asks about pixel centres, so x > 8 inks from column 8 on, whose centre is 8.5.
    Image image({side, side});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) image.At(x, y).alpha = inked(x + 0.5, y + 0.5) ? 255 : 0;
    }
    return image;
}

bool Inside(const std::vector<OutlineCorner>& polygon, double x, double y) {
    // Convex, so a point inside lies on the same side of every edge.
    int sides = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const auto [ax, ay] = polygon[i];
        const auto [bx, by] = polygon[(i + 1) % polygon.size()];
        const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        // 1 stands for one side and 2 for the other, so 3 means that both were seen. A point
        // within the tolerance counts for neither. A polygon without corners would give true, so
        // its size must be checked first.
        sides |= cross < -1e-9 ? 1 : cross > 1e-9 ? 2 : 0;
    }
    return sides != 3;
}

double Area(const std::vector<OutlineCorner>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // Shoelace formula; the sign depends on the winding, hence the abs below.
        twice += polygon[i].first * polygon[(i + 1) % polygon.size()].second -
                 polygon[(i + 1) % polygon.size()].first * polygon[i].second;
    }
    return std::abs(twice) / 2;
}

TEST(Outline, HugsRoundInkWithFewCornersAndLeavesNoneOfItOut) {
    constexpr double kReach = 2;
    const auto disc = [](double x, double y) { return std::hypot(x - 40, y - 30) < 20; };
    const auto wedge = [](double x, double y) { return x > 8 && y > 8 && x + y < 70; };
    for (const auto& [name, inked] :
         {std::pair<const char*, std::function<bool(double, double)>>{"disc", disc}, {"wedge", wedge}}) {
        const Image cell = Cell(80, inked);
        const auto outline = OutlineOf(cell, kReach, 8);
        ASSERT_GE(outline.size(), 3u) << name;
        EXPECT_LE(outline.size(), 8u) << name;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (cell.At(x, y).alpha == 0) continue;
                // The pixel's four corners moved out by the reach, from x - 2 to x + 3. With all
                // four inside a convex outline, the whole square is.
                for (const double dx : {-kReach, 1 + kReach}) {
                    for (const double dy : {-kReach, 1 + kReach}) {
                        ASSERT_TRUE(Inside(outline, x + dx, y + dy)) << name << ' ' << x << ' ' << y;
                    }
                }
            }
        }
        const Rect ink = cell.InkBounds();
        // The disc's ink is 40 by 40, so the rectangle with its reach covers 44 * 44 = 1936 and
        // the outline must stay under 1742.4.
        EXPECT_LT(Area(outline), 0.9 * (ink.width + 2 * kReach) * (ink.height + 2 * kReach)) << name;
    }
}

TEST(Outline, IsLeftOutWhereTheRectangleDoesAsWell) {
    EXPECT_THAT(OutlineOf(Cell(40, [](double x, double y) { return x > 4 && y > 6 && x < 30 && y < 33; }), 2, 8),
                testing::IsEmpty());
    EXPECT_THAT(OutlineOf(Image({8, 8}), 2, 8), testing::IsEmpty());
}

TEST(Outline, OfABoxIsTheRectangleRoundItsInkWhereThatSavesATenthOfTheBox) {
    using testing::ElementsAre;
    using testing::Pair;
    // Inks rows 4 to 23 across all 40 columns. Widened by the reach of 2, that is x from -2 to 42
    // and y from 2 to 26.
    const auto upper = [](double, double y) { return y > 4 && y < 24; };
    const Rect box{4, 4, 32, 32};
    EXPECT_THAT(OutlineOf(Cell(40, upper), 2, 8, box),
                ElementsAre(Pair(-2, 2), Pair(42, 2), Pair(42, 26), Pair(-2, 26)));
    EXPECT_THAT(OutlineOf(Cell(40, upper), 2, 8), testing::IsEmpty());
    // Rows 4 to 35 are the full height of the box, so nothing is saved.
    EXPECT_THAT(OutlineOf(Cell(40, [](double, double y) { return y > 4 && y < 36; }), 2, 8, box), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy::bake
