#include "engine/physics/shape.h"

#include <gtest/gtest.h>

namespace topsy {
namespace {

Shape Outline(std::vector<Vector2> corners, float radius = 0) {
    Shape shape{std::move(corners), radius};
    shape.UpdateBounds();
    return shape;
}

const Shape kSquare = Outline({{0, 0}, {2, 0}, {2, 2}, {0, 2}});

TEST(Outlines, OnlyARectangleSquareToTheAxesIsItsOwnBounds) {
    const struct {
        const char* name;
        Shape shape;
        bool boxed;
    } cases[] = {
        {"square", kSquare, true},
        {"square, turned the other way", Outline({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), true},
        {"diamond", Outline({{1, 0}, {2, 1}, {1, 2}, {0, 1}}), false},
        {"bow tie", Outline({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), false},
        {"square with a radius", Outline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.5f), false},
        {"line", Outline({{0, 0}, {2, 0}, {2, 0}, {0, 0}}), false},
        {"triangle", Outline({{0, 0}, {2, 0}, {2, 2}}), false},
    };
    for (const auto& [name, shape, boxed] : cases) EXPECT_EQ(shape.boxed, boxed) << name;
}

TEST(Outlines, MeetWhereTheirAreasDo) {
    const struct {
        const char* name;
        Shape other;
        bool meets;
    } cases[] = {
        {"overlapping square", Outline({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), true},
        {"square touching an edge", Outline({{2, 0}, {4, 0}, {4, 2}, {2, 2}}), true},
        {"square apart", Outline({{2.1f, 0}, {4, 0}, {4, 2}, {2.1f, 2}}), false},
        {"diamond off a corner", Outline({{3, 1.5f}, {4.5f, 3}, {3, 4.5f}, {1.5f, 3}}), false},
        {"diamond over a corner", Outline({{2.5f, 1}, {4, 2.5f}, {2.5f, 4}, {1, 2.5f}}), true},
        {"square in a bow tie's gap", Outline({{-1.2f, 0.1f}, {-0.8f, 0.1f}, {-0.8f, 0.4f}, {-1.2f, 0.4f}}), false},
        {"square over a bow tie's knot", Outline({{-1.2f, 0.8f}, {-0.8f, 0.8f}, {-0.8f, 1.2f}, {-1.2f, 1.2f}}), true},
    };
    const Shape bowTie = Outline({{-2, 0}, {0, 2}, {0, 0}, {-2, 2}});
    for (const auto& [name, other, meets] : cases) {
        const Shape& own = std::string_view(name).find("bow tie") != std::string_view::npos ? bowTie : kSquare;
        EXPECT_EQ(own.Overlaps(other), meets) << name;
        EXPECT_EQ(other.Overlaps(own), meets) << name;
    }
}

}  // namespace
}  // namespace topsy
