/*
 * Checks Shape's two geometric answers, whether an outline is its own bounding box and whether two
 * shapes overlap, along with the corner list that outlines are kept in. Hand-picked tables cover
 * the named special cases. Two randomised tests then compare Overlaps with slower reference
 * calculations written out here. Each pair is asked in both directions, since the answer may not
 * depend on which shape is the caller. The random engines have fixed seeds, so a failing pair
 * number comes up again when the same build is rerun.
 */
#include "engine/physics/shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace topsy {
namespace {

// Runs UpdateBounds once corners and radius are both in place, so that the shapes tested below
// have been through it before their boxed flag or Overlaps is read.
Shape Outline(std::vector<Vector2> corners, float radius = 0) {
    Shape shape{std::move(corners), radius};
    shape.UpdateBounds();
    return shape;
}

const Shape kSquare = Outline({{0, 0}, {2, 0}, {2, 2}, {0, 2}});

/// A shape, and whether it has the property that a table asks about.
struct Case {
    // Printed when a row fails; in the overlap table it also picks the partner, so renaming a row
    // can change what is tested.
    const char* name;
    Shape shape;
    // Means "is boxed" in one table and "meets its partner" in the other; the loops rename it
    // through their structured bindings, which go by position.
    bool holds;
};

TEST(Outlines, KeepTheirCornersInOrderHoweverManyAndWhereverKept) {
    Corners corners;
    // The counts go up and down on purpose: the same list is cleared and refilled, so corners left
    // over from a longer round, such as 24 before 2, would show up. The 0 at the end checks the
    // empty list.
    for (const int count : {3, 1, 4, 5, 24, 2, 7, 0}) {
        std::vector<Vector2> expected;
        corners.clear();
        for (int i = 0; i < count; ++i) {
            expected.push_back({static_cast<float>(i), static_cast<float>(-i)});
            corners.push_back(expected.back());
        }
        const Corners copy = corners;
        // Starts with a corner of its own, which the assignment has to replace and not append to.
        Corners assigned{{9, 9}};
        assigned = corners;
        // The element type is spelled out because the list mixes pointers to const and non-const
        // lists, from which no common type would be deduced.
        for (const Corners* each : std::initializer_list<const Corners*>{&corners, &copy, &assigned}) {
            ASSERT_EQ(std::vector<Vector2>(each->begin(), each->end()), expected) << count;
        }
    }
}

TEST(Outlines, OnlyARectangleSquareToTheAxesIsItsOwnBounds) {
    // The bow tie has the square's four corners in a crossing order, and the line has four corners
    // but no area, so neither counting corners nor comparing them with the bounds is enough to
    // pass.
    const Case cases[] = {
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
    // Both diamonds near the corner (2, 2) have bounds that overlap the square's. The nearest side
    // of the first runs along x + y = 4.5, beyond the corner's 4, so they are apart; that of the
    // second runs along x + y = 3.5, so the corner is inside.
    const Case cases[] = {
        {"overlapping square", Outline({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), true},
        {"square touching an edge", Outline({{2, 0}, {4, 0}, {4, 2}, {2, 2}}), true},
        {"square apart", Outline({{2.1f, 0}, {4, 0}, {4, 2}, {2.1f, 2}}), false},
        {"diamond touching an edge with a corner", Outline({{2, 1}, {3, 0}, {4, 1}, {3, 2}}), true},
        {"diamond off a corner", Outline({{3, 1.5f}, {4.5f, 3}, {3, 4.5f}, {1.5f, 3}}), false},
        {"diamond over a corner", Outline({{2.5f, 1}, {4, 2.5f}, {2.5f, 4}, {1, 2.5f}}), true},
        {"square in a bow tie's gap", Outline({{-1.2f, 0.1f}, {-0.8f, 0.1f}, {-0.8f, 0.4f}, {-1.2f, 0.4f}}), false},
        {"square over a bow tie's knot", Outline({{-1.2f, 0.8f}, {-0.8f, 0.8f}, {-0.8f, 1.2f}, {-1.2f, 1.2f}}), true},
    };
    // Its diagonals cross at (-1, 1), leaving open notches above and below. At y = 0.4 it covers x
    // from -2 to -1.6 and from -0.4 to 0, so a square from -1.2 to -0.8 fits between without
    // touching.
    const Shape bowTie = Outline({{-2, 0}, {0, 2}, {0, 0}, {-2, 2}});
    for (const auto& [name, other, meets] : cases) {
        const Shape& own = std::string_view(name).find("bow tie") != std::string_view::npos ? bowTie : kSquare;
        EXPECT_EQ(own.Overlaps(other), meets) << name;
        EXPECT_EQ(other.Overlaps(own), meets) << name;
    }
}

/// Two convex outlines lie apart just when the line across an edge of one of them parts them: the reference for
/// rectangles turned every way, laid near one another.
TEST(Outlines, TurnedRectanglesMeetJustWhereNoEdgeLineSeparatesThem) {
    const auto rectangle = [](Vector2 centre, Vector2 half, float turn) {
        const Vector2 along(std::cos(turn), std::sin(turn));
        const Vector2 up(-along.y, along.x);
        return Outline({centre - along * half.x - up * half.y, centre + along * half.x - up * half.y,
                        centre + along * half.x + up * half.y, centre - along * half.x + up * half.y});
    };
    // The widest gap along any edge's line, in units; at most 0 where they meet.
    const auto gap = [](const Shape& one, const Shape& two) {
        float widest = -1e9f;
        for (const auto& [own, other] : {std::pair(&one, &two), std::pair(&two, &one)}) {
            for (std::size_t i = 0; i < own->outline.size(); ++i) {
                // The remainder joins the last corner back to the first, closing the outline.
                const Vector2 edge = own->outline[(i + 1) % own->outline.size()] - own->outline[i];
                // Scaled to length 1 so that differences between dot products are distances, which
                // the 0.01 tolerance below relies on.
                const Vector2 across = Vector2(edge.y, -edge.x) / std::sqrt(glm::dot(edge, edge));
                float ownLow = 1e9f, ownHigh = -1e9f, otherLow = 1e9f, otherHigh = -1e9f;
                for (const Vector2 corner : own->outline) {
                    ownLow = std::min(ownLow, glm::dot(corner, across));
                    ownHigh = std::max(ownHigh, glm::dot(corner, across));
                }
                for (const Vector2 corner : other->outline) {
                    otherLow = std::min(otherLow, glm::dot(corner, across));
                    otherHigh = std::max(otherHigh, glm::dot(corner, across));
                }
                // One of the two differences is positive when the spans are apart: 0 to 2 against
                // 2.5 to 4 gives 0.5 and -4, so 0.5 counts. Overlapping spans make both negative.
                widest = std::max({widest, otherLow - ownHigh, ownLow - otherHigh});
            }
        }
        return widest;
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    int meeting = 0, apart = 0;
    for (int pair = 0; pair < 4000; ++pair) {
        // Half sizes run from 0.1 to 1.1 and from 0.05 to 0.3, mostly long thin shapes whose
        // bounds often overlap where their sides do not. A turn of up to 7 radians covers a little
        // more than a full circle.
        const Shape one = rectangle({0, 0}, {0.1f + unit(random), 0.05f + unit(random) / 4}, unit(random) * 7);
        const Shape two = rectangle({unit(random) * 3 - 1.5f, unit(random) * 3 - 1.5f},
                                    {0.1f + unit(random), 0.05f + unit(random) / 4}, unit(random) * 7);
        const float apartBy = gap(one, two);
        // A near touch may fall either way through rounding, so it is not judged.
        if (std::abs(apartBy) < 0.01f) continue;
        ASSERT_EQ(one.Overlaps(two), apartBy < 0) << "pair " << pair;
        ASSERT_EQ(two.Overlaps(one), apartBy < 0) << "pair " << pair;
        ++(apartBy < 0 ? meeting : apart);
    }
    // Guards against a run in which nearly all pairs give the same answer and the comparison
    // proves little.
    EXPECT_GT(std::min(meeting, apart), 500);
}

/// A round shape, one point with a radius, meets an outline just where its centre lies within the outline or within
/// both radii of its edge; the reference measures every edge, against squares, turned rectangles, rounded outlines and
/// other round shapes.
TEST(Outlines, RoundShapesMeetWhatLiesWithinTheirReach) {
    const auto distanceToEdge = [](Vector2 p, Vector2 a, Vector2 b) {
        const Vector2 edge = b - a;
        // Clamping keeps the nearest point on the edge itself and not on the line beyond its ends.
        // An edge of no length would divide by zero, so the caller handles equal ends itself.
        const float along = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        return glm::length(p - (a + edge * along));
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    int meeting = 0, apart = 0;
    for (int pair = 0; pair < 4000; ++pair) {
        const Vector2 centre(unit(random) * 4 - 1, unit(random) * 4 - 1);
        const Shape round = Outline({centre}, 0.05f + unit(random) / 2);
        Shape area;
        switch (pair % 3) {
            case 0: {  // A rectangle square to the axes, which is its own bounds.
                const Vector2 low(unit(random), unit(random));
                const Vector2 high = low + Vector2(0.1f + unit(random), 0.1f + unit(random));
                area = Outline({low, {high.x, low.y}, high, {low.x, high.y}});
                EXPECT_TRUE(area.boxed);
                break;
            }
            case 1: {  // A turned one, with a radius of its own now and then.
                const float turn = unit(random) * 7;
                const Vector2 along(std::cos(turn), std::sin(turn));
                const Vector2 up = Vector2(-along.y, along.x) * (0.1f + unit(random) / 2);
                const Vector2 c(1, 1);
                area = Outline({c - along - up, c + along - up, c + along + up, c - along + up},
                               pair % 2 == 0 ? 0.0f : unit(random) / 4);
                break;
            }
            default:
                area = Outline({{unit(random) * 2, unit(random) * 2}}, 0.05f + unit(random) / 2);
        }
        // The rectangles' corners all run one way round, so the centre is inside when it lies on one side of every
        // edge.
        const Corners& corners = area.outline;
        // The sign tells which way round the corners run; multiplying by it below makes the inside
        // test work for either direction.
        const float turning = corners.size() > 2 ? Cross(corners[1] - corners[0], corners[2] - corners[0]) : 0;
        bool inside = corners.size() > 2;
        float nearest = 1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i];
            const Vector2 b = corners[(i + 1) % corners.size()];
            // With a single corner the next one is the corner itself, so the distance to that
            // point is taken.
            nearest = std::min(nearest, a == b ? glm::length(centre - a) : distanceToEdge(centre, a, b));
            inside = inside && Cross(b - a, centre - a) * turning >= 0;
        }
        // A centre deep inside can be farther from every edge than the radii reach, hence the
        // fixed -1. Outside, a nearest edge at 0.8 with radii 0.5 and 0.2 leaves 0.1, which is
        // apart.
        const float reference = inside ? -1 : nearest - round.radius - area.radius;
        if (std::abs(reference) < 0.001f) continue;
        ASSERT_EQ(round.Overlaps(area), reference < 0) << "pair " << pair;
        ASSERT_EQ(area.Overlaps(round), reference < 0) << "pair " << pair;
        ++(reference < 0 ? meeting : apart);
    }
    EXPECT_GT(std::min(meeting, apart), 500);

    // A point without a radius meets an outline that it lies on.
    EXPECT_TRUE(Outline({{2, 1}}).Overlaps(kSquare));
    EXPECT_TRUE(kSquare.Overlaps(Outline({{1, 2}})));
    EXPECT_FALSE(Outline({{2.001f, 1}}).Overlaps(kSquare));
}

}  // namespace
}  // namespace topsy
