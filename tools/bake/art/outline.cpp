/*
 * Turns the ink of a cell into a convex polygon with few corners. Each inked row gives points
 * grown by the reach, a hull closes round them, and the hull then loses its cheapest edge again
 * and again until it is small enough. The rectangle round the ink and its reach is the yardstick:
 * no new corner may leave it, and a polygon that covers more than nine tenths of it gives way to
 * that rectangle or to nothing.
 */
#include "bake/art/outline.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <optional>

namespace topsy::bake {
namespace {

struct Dot {
    double x = 0;
    double y = 0;

    // Orders by x and then y, which is the order of the hull's sweep, and lets duplicates be
    // dropped.
    auto operator<=>(const Dot&) const = default;
};

// Twice the signed area of the triangle, whose sign tells which way the path turns at `a`: (0, 0),
// (1, 0), (1, 1) give 1, swapping the last two gives -1, and points in a line give 0.
double Cross(const Dot& origin, const Dot& a, const Dot& b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

double AreaOf(const std::vector<Dot>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Dot& a = polygon[i];
        const Dot& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

/// The convex hull, each turn the same way, with no three corners in a line.
std::vector<Dot> Hull(std::vector<Dot> points) {
    std::ranges::sort(points);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Dot> hull(2 * points.size());
    std::size_t count = 0;
    for (const Dot& point : points) {
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], point) <= 0) --count;
        hull[count++] = point;
    }
    // Comes back along the other side from the last point but one. `lower` is one above the count
    // so far, so popping stops before it eats into the first side.
    for (std::size_t i = points.size() - 1, lower = count + 1; i-- > 0;) {
        while (count >= lower && Cross(hull[count - 2], hull[count - 1], points[i]) <= 0) --count;
        hull[count++] = points[i];
    }
    // The way back ends on the first point again, so that copy is cut off.
    hull.resize(count - 1);
    return hull;
}

/// Where the edges before and after edge `i` meet once that edge is taken away, if they meet beyond it.
std::optional<Dot> MeetingOfNeighbours(const std::vector<Dot>& polygon, std::size_t i) {
    const std::size_t n = polygon.size();
    const Dot& before = polygon[(i + n - 1) % n];
    const Dot& a = polygon[i];
    const Dot& b = polygon[(i + 1) % n];
    const Dot& after = polygon[(i + 2) % n];
    const Dot forward{a.x - before.x, a.y - before.y};
    const Dot backward{b.x - after.x, b.y - after.y};
    const double denominator = forward.x * backward.y - forward.y * backward.x;
    // Parallel neighbours never meet, as on either side of a rectangle's edge.
    if (std::abs(denominator) < 1e-12) return std::nullopt;
    // a + t * forward = b + s * backward
    const double t = ((b.x - a.x) * backward.y - (b.y - a.y) * backward.x) / denominator;
    const double s = ((b.x - a.x) * forward.y - (b.y - a.y) * forward.x) / denominator;
    // Below 0 the lines meet behind the edge. In a triangle both neighbours meet at the opposite
    // corner with t = -1, so it can lose no edge.
    if (t < 0 || s < 0) return std::nullopt;
    return Dot{a.x + t * forward.x, a.y + t * forward.y};
}

}  // namespace

std::vector<OutlineCorner> OutlineOf(const Image& cell, double reach, std::size_t mostCorners,
                                     std::optional<Rect> box) {
    // The ends of each row of ink, grown by the reach each way, are all that the hull needs.
    std::vector<Dot> points;
    int left = std::numeric_limits<int>::max(), top = left;
    int right = std::numeric_limits<int>::min(), bottom = right;
    for (int y = 0; y < cell.GetSize().height; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < cell.GetSize().width; ++x) {
            if (cell.At(x, y).alpha == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        // `right` and `bottom` lie one past the last inked texel, so differences are sizes.
        left = std::min(left, first), right = std::max(right, last + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
        for (const int x : {first, last}) {
            // A texel reaches from its index to the next, hence the 1: texel 3 with a reach of 2
            // spans 1 to 6.
            for (const double dx : {-reach, 1 + reach}) {
                for (const double dy : {-reach, 1 + reach}) points.push_back({x + dx, y + dy});
            }
        }
    }
    if (points.empty()) return {};
    const double rectangle = (right - left + 2 * reach) * (bottom - top + 2 * reach);
    // The fallback, used only with a box. The rectangle is clipped to the box just for the
    // comparison: in a box of 100 by 100, a clipped 95 by 95 covers 9025 of 10000 and yields
    // nothing, while 80 by 100 is returned, unclipped.
    const auto rectangleOrNothing = [&]() -> std::vector<OutlineCorner> {
        if (!box) return {};
        const double width = std::min<double>(right + reach, box->Right()) - std::max<double>(left - reach, box->x);
        const double height = std::min<double>(bottom + reach, box->Bottom()) - std::max<double>(top - reach, box->y);
        if (width * height > 0.9 * box->width * box->height) return {};
        return {{left - reach, top - reach},
                {right + reach, top - reach},
                {right + reach, bottom + reach},
                {left - reach, bottom + reach}};
    };
    // The slack lets a meeting point on the border pass despite rounding in the division.
    const auto within = [&](const Dot& point) {
        constexpr double kSlack = 1e-9;
        return point.x >= left - reach - kSlack && point.x <= right + reach + kSlack &&
               point.y >= top - reach - kSlack && point.y <= bottom + reach + kSlack;
    };

    // Fewer corners by taking away, each time, the edge whose neighbours meet adding the least area.
    std::vector<Dot> polygon = Hull(std::move(points));
    while (polygon.size() > mostCorners) {
        std::optional<std::pair<std::size_t, Dot>> best;
        double leastAdded = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto meeting = MeetingOfNeighbours(polygon, i);
            if (!meeting || !within(*meeting)) continue;
            const double added = std::abs(Cross(polygon[i], *meeting, polygon[(i + 1) % polygon.size()])) / 2;
            if (added < leastAdded) leastAdded = added, best.emplace(i, *meeting);
        }
        // No edge can go, as when a rectangle has to lose a corner.
        if (!best) return rectangleOrNothing();
        const auto [i, meeting] = *best;
        // The meeting point replaces the edge's start and the edge's end goes, so each round costs
        // one corner. For the last edge the end is corner 0, and erasing it shifts the rest, so
        // the overwriting comes first.
        polygon[i] = meeting;
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>((i + 1) % polygon.size()));
    }
    if (AreaOf(polygon) > 0.9 * rectangle) return rectangleOrNothing();

    std::vector<OutlineCorner> corners;
    for (const Dot& point : polygon) corners.emplace_back(point.x, point.y);
    return corners;
}

}  // namespace topsy::bake
