/*
 * Triangulates polygons by clipping ears and answers small geometric questions about segments and
 * triangles. Triangulate keeps the remaining corners in m_V, and its helpers take positions in
 * that list, not corner indices. The functions in Segments hold no state.
 */
#include "foundation/mesh/triangulator.h"

#include <cmath>
#include <numeric>

namespace topsy {

std::vector<int> PolygonTriangulator2D::Triangulate() {
    std::vector<int> indices;
    const int n = static_cast<int>(m_Points.size());
    if (n < 3) return indices;
    m_V.resize(m_Points.size());
    std::iota(m_V.begin(), m_V.end(), 0);
    indices.reserve(static_cast<std::size_t>(3 * (n - 2)));

    // Each pass clips at most one ear, and n - 3 ears leave a single triangle. A square gives 3,
    // 0, 1 and then 1, 2, 3. A pass without an ear changes nothing, so the rest find none either
    // and the result stays short.
    for (int pass = 0; pass < n - 3; ++pass) {
        // The lowest corner cannot be reflex, so unless it lies in line with its neighbours its
        // turn shows the polygon's winding.
        const int lowestTurn = ts(lv());
        for (int v = 0; v < static_cast<int>(m_V.size()); ++v) {
            if (!isConvex(v, lowestTurn) || !isEmpty(v)) continue;
            indices.insert(indices.end(), {m_V[Wrap(v - 1)], m_V[v], m_V[Wrap(v + 1)]});
            // Removing a corner shifts the positions after it, so the search stops and starts
            // afresh in the next pass.
            Prune(v);
            break;
        }
    }
    if (m_V.size() == 3) indices.insert(indices.end(), m_V.begin(), m_V.end());
    return indices;
}

float PolygonTriangulator2D::t(int i, int j, int k) const {
    const Vector3 pi = m_Points[m_V[Wrap(i)]];
    const Vector3 pj = m_Points[m_V[Wrap(j)]];
    const Vector3 pk = m_Points[m_V[Wrap(k)]];
    return Cross(Vector2(pj - pi), Vector2(pk - pi));
}

int PolygonTriangulator2D::lv() const {
    int lowest = 0;
    for (int v = 1; v < static_cast<int>(m_V.size()); ++v) {
        if (m_Points[m_V[v]].y < m_Points[m_V[lowest]].y) lowest = v;
    }
    return lowest;
}

// Has no zero: a corner in line with its neighbours counts as -1, where tv gives 0.
int PolygonTriangulator2D::ts(int v) const {
    return t(v - 1, v, v + 1) > 0 ? 1 : -1;
}

int PolygonTriangulator2D::tv(int i, int j, int k) const {
    const float turn = t(i, j, k);
    return turn > 0 ? 1 : turn < 0 ? -1 : 0;
}

bool PolygonTriangulator2D::isConvex(int v, int lowestTurn) const {
    return ts(v) == lowestTurn;
}

bool PolygonTriangulator2D::isEmpty(int v) const {
    const int a = v - 1;
    const int c = v + 1;
    const int sign = tv(v, a, c);
    // Clipping an ear without area changes nothing.
    if (sign == 0) return true;
    const auto place = [&](int position) { return Vector2(m_Points[m_V[Wrap(position)]]); };
    for (int p = 0; p < static_cast<int>(m_V.size()); ++p) {
        const Vector2 at = place(p);
        // Compares places rather than positions, so the ear's own corners and any others at the
        // same spot do not block it.
        if (at == place(a) || at == place(v) || at == place(c)) continue;
        // A corner on the ear's edge counts too: a reflex corner that touches the cut would leave a fold.
        if (tv(v, a, p) != -sign && tv(a, c, p) != -sign && tv(c, v, p) != -sign) return false;
    }
    return true;
}

void PolygonTriangulator2D::Prune(int v) {
    m_V.erase(m_V.begin() + v);
}

int PolygonTriangulator2D::Wrap(int position) const {
    const int size = static_cast<int>(m_V.size());
    // C++ keeps the sign in a remainder, hence the second step: of 5, -1 becomes 4. The list must
    // not be empty.
    return ((position % size) + size) % size;
}

namespace Segments {

Nearest PointDistanceToSegmentSqr(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 along = b - a;
    const float lengthSqr = glm::dot(along, along);
    const float t = lengthSqr > 0 ? glm::dot(p - a, along) / lengthSqr : 0;
    // Only the point is held to the segment; t is returned as it is. From (0, 0) to (4, 0), the
    // point (6, 3) gives t 1.5, the nearest point (4, 0) and a squared distance of 13.
    const Vector2 nearest = t < 0 ? a : t > 1 ? b : a + along * t;
    const Vector2 gap = p - nearest;
    return {nearest, glm::dot(gap, gap), t};
}

Nearest PointDistanceToSegment(Vector2 a, Vector2 b, Vector2 p) {
    Nearest found = PointDistanceToSegmentSqr(a, b, p);
    found.distance = std::sqrt(found.distance);
    return found;
}

std::optional<Vector2> SegmentToSegmentIntersection(Vector2 line1Start, Vector2 line1End, Vector2 line2Start,
                                                    Vector2 line2End) {
    const Vector2 r = line1End - line1Start;
    const Vector2 s = line2End - line2Start;
    const float denominator = Cross(r, s);
    // Parallel segments end here, even those that overlap, and so do segments without length.
    if (denominator == 0) return std::nullopt;
    const Vector2 gap = line2Start - line1Start;
    const float t = Cross(gap, s) / denominator;
    const float u = Cross(gap, r) / denominator;
    // Ends are included, so segments that just touch do meet.
    if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
    return line1Start + r * t;
}

float PointInTriangleSign(Vector2 p1, Vector2 p2, Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = PointInTriangleSign(p, a, b);
    const float d2 = PointInTriangleSign(p, b, c);
    const float d3 = PointInTriangleSign(p, c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Only mixed signs put the point outside, so the corners may come in either winding and a zero
    // on an edge does no harm.
    return !(negative && positive);
}

}  // namespace Segments

}  // namespace topsy
