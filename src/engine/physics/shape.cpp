#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace topsy {
namespace {

/// Whether `test(a, b)` holds for some edge. A single point counts as an edge of no length.
template <class Test>
bool AnyEdge(const Corners& outline, Test&& test) {
    Vector2 previous = outline.back();
    for (const Vector2 corner : outline) {
        if (test(previous, corner)) return true;
        previous = corner;
    }
    return false;
}

bool Encloses(const Corners& outline, Vector2 p) {
    bool inside = false;
    AnyEdge(outline, [&](Vector2 a, Vector2 b) {
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
        return false;
    });
    return inside;
}

bool IsNear(Vector2 p, Vector2 a, Vector2 b, float reach) {
    const Vector2 edge = b - a;
    const float squaredLength = glm::dot(edge, edge);
    const float along = squaredLength > 0 ? std::clamp(glm::dot(p - a, edge) / squaredLength, 0.0f, 1.0f) : 0;
    const Vector2 gap = p - (a + edge * along);
    return glm::dot(gap, gap) <= reach * reach;
}

/// The same as IsNear with no reach, without dividing.
bool IsOn(Vector2 p, Vector2 a, Vector2 b) {
    return Cross(b - a, p - a) == 0 && glm::dot(p - a, p - b) <= 0;
}

/// Whether `p` lies within `reach` of the edge from `a` to `b`; with no reach, whether it lies on the edge.
bool IsWithin(Vector2 p, Vector2 a, Vector2 b, float reach) {
    return reach > 0 ? IsNear(p, a, b, reach) : IsOn(p, a, b);
}

/// Whether a round shape about `center` that reaches `reach` meets `area`. No edge can cross a point, and a corner of
/// `area` that lies near the point also makes its edges lie near, so the edges need only be measured from the point.
bool MeetsRound(const Shape& area, Vector2 center, float reach) {
    if (area.boxed) {
        const Vector2 gap = center - glm::clamp(center, area.bounds.Min(), area.bounds.Max());
        return glm::dot(gap, gap) <= reach * reach;
    }
    if (Encloses(area.outline, center)) return true;
    return AnyEdge(area.outline, [&](Vector2 a, Vector2 b) { return IsWithin(center, a, b, reach); });
}

bool Crosses(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    return Cross(b - a, c - a) * Cross(b - a, d - a) < 0 && Cross(d - c, a - c) * Cross(d - c, b - c) < 0;
}

}  // namespace

void Shape::UpdateBounds() {
    if (outline.empty()) return;
    Vector2 min = outline.front();
    Vector2 max = min;
    for (const Vector2 corner : outline) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    bounds = Rect::Between(min - radius, max + radius);

    // All four corners of the bounds, each edge along an axis: no bow tie.
    unsigned corners = 0;
    bool square = true;
    Vector2 previous = outline.back();
    for (const Vector2 corner : outline) {
        if ((corner.x == min.x || corner.x == max.x) && (corner.y == min.y || corner.y == max.y)) {
            corners |= 1u << ((corner.x == max.x ? 2 : 0) + (corner.y == max.y ? 1 : 0));
        }
        square &= corner.x == previous.x || corner.y == previous.y;
        previous = corner;
    }
    boxed = outline.size() == 4 && radius == 0 && corners == 0b1111 && square;
}

bool Shape::IsUsable() const {
    constexpr float kFarthest = 1e9f;
    const float extent = std::abs(bounds.x) + std::abs(bounds.y) + bounds.width + bounds.height;
    return !outline.empty() && extent < kFarthest;
}

bool Shape::Contains(Vector2 point) const {
    if (!IsUsable()) return false;
    return Encloses(outline, point) ||
           AnyEdge(outline, [&](Vector2 a, Vector2 b) { return IsNear(point, a, b, radius + kGraze); });
}

bool Shape::Overlaps(const Shape& other) const {
    if (!bounds.Overlaps(other.bounds) || !IsUsable() || !other.IsUsable()) return false;
    // Two rectangles square to the axes meet just where their bounds do.
    if (boxed && other.boxed) return true;
    // A finger, a hand or a mouth is often one point with a radius.
    if (outline.size() == 1) return MeetsRound(other, outline.front(), radius + other.radius);
    if (other.outline.size() == 1) return MeetsRound(*this, other.outline.front(), radius + other.radius);
    // Most outlines that meet have a corner inside the other, which is quicker to find than crossing edges.
    const auto cornerIn = [](const Shape& corners, const Shape& area) {
        return std::ranges::any_of(corners.outline, [&](Vector2 corner) { return Encloses(area.outline, corner); });
    };
    if (cornerIn(other, *this) || cornerIn(*this, other)) return true;
    const float reach = radius + other.radius;
    return AnyEdge(outline, [&](Vector2 a, Vector2 b) {
        return AnyEdge(other.outline, [&](Vector2 c, Vector2 d) {
            return Crosses(a, b, c, d) || IsWithin(a, c, d, reach) || IsWithin(c, a, b, reach);
        });
    });
}

std::optional<float> Shape::Cast(Vector2 origin, Vector2 direction) const {
    if (!IsUsable()) return std::nullopt;
    if (Contains(origin)) return 0;

    std::optional<float> nearest;
    const auto meet = [&](float distance) {
        if (distance >= 0 && (!nearest || distance < *nearest)) nearest = distance;
    };
    AnyEdge(outline, [&](Vector2 a, Vector2 b) {
        // Each end as the ray sees it: how far ahead, and how far to the side.
        const float aheadA = glm::dot(a - origin, direction);
        const float aheadB = glm::dot(b - origin, direction);
        const float asideA = Cross(direction, a - origin);
        const float asideB = Cross(direction, b - origin);
        if ((asideA < 0) != (asideB < 0)) meet(Lerp(aheadA, aheadB, asideA / (asideA - asideB)));
        if (std::abs(asideA) <= radius + kGraze) {
            meet(aheadA - std::sqrt(std::max(0.0f, radius * radius - asideA * asideA)));
        }
        return false;
    });
    return nearest;
}

}  // namespace topsy
