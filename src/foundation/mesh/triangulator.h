#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

/// Cuts a simple polygon, given by its corners in either order, into triangles by clipping ears. No other corner may
/// lie in an ear or on its edges. A polygon that
/// crosses itself, or whose collinear corners leave no ear, gets as many triangles as can be found.
class PolygonTriangulator2D {
public:
    /// Only x and y are read.
    explicit PolygonTriangulator2D(std::span<const Vector3> points) : m_Points(points.begin(), points.end()) {}

    /// Three indices of the corners for each triangle.
    std::vector<int> Triangulate();

private:
    /// Twice the signed area of the triangle of working positions i, j, k; positive when counter-clockwise.
    float t(int i, int j, int k) const;
    /// The working position of the lowest corner, the first on ties.
    int lv() const;
    int ts(int v) const;
    int tv(int i, int j, int k) const;
    bool isConvex(int v, int lowestTurn) const;
    bool isEmpty(int v) const;
    void Prune(int v);
    /// A working position counted round the end.
    int Wrap(int position) const;

    std::vector<Vector3> m_Points;
    std::vector<int> m_V;  ///< The corners not yet clipped off.
};

/// Tests on segments and triangles in the plane.
namespace Segments {

struct Nearest {
    Vector2 point{0};
    float distance = 0;  ///< Squared, from PointDistanceToSegmentSqr.
    /// Where along the segment, from 0 at `a` to 1 at `b`, not clamped; 0 when the segment has no length.
    float along = 0;
};

Nearest PointDistanceToSegmentSqr(Vector2 a, Vector2 b, Vector2 p);
Nearest PointDistanceToSegment(Vector2 a, Vector2 b, Vector2 p);
/// Where the two segments cross, if they do.
std::optional<Vector2> SegmentToSegmentIntersection(Vector2 line1Start, Vector2 line1End, Vector2 line2Start,
                                                    Vector2 line2End);
float PointInTriangleSign(Vector2 p1, Vector2 p2, Vector2 p3);
/// Inside or on an edge.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);

}  // namespace Segments

}  // namespace topsy
