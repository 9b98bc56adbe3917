/*
 * Feeds an outline to the GLU tessellator as one contour and collects the triangles that it
 * reports. The callbacks share a Cutting, which gluTessBeginPolygon hands to them as their data
 * pointer. Its corners are complete once gluTessEndPolygon returns, and are then grouped in
 * threes.
 */
#include "author/tessellate.h"

#include <GL/glu.h>

#include <deque>
#include <memory>

namespace topsy {
namespace {

/// What the tessellator's callbacks fill in.
struct Cutting {
    std::deque<std::array<GLdouble, 3>> points;  ///< Stable addresses, for the tessellator holds pointers into it.
    std::vector<Vector2> corners;                ///< Three for each triangle.
};

void OnVertex(void* vertex, void* data) {
    const auto* point = static_cast<const GLdouble*>(vertex);
    static_cast<Cutting*>(data)->corners.emplace_back(static_cast<float>(point[0]), static_cast<float>(point[1]));
}

// Called where edges cross and a new vertex is needed. The coordinates are copied into points
// because the tessellator keeps the pointer given back in made and later passes it to OnVertex.
void OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** made, void* data) {
    auto& cutting = *static_cast<Cutting*>(data);
    made[0] = cutting.points.emplace_back(std::array{coords[0], coords[1], coords[2]}).data();
}

// With an edge-flag callback the tessellator gives separate triangles only, never fans or strips.
void OnEdgeFlag(GLboolean /*flag*/, void* /*data*/) {}
void OnBegin(GLenum /*type*/, void* /*data*/) {}
void OnEnd(void* /*data*/) {}

}  // namespace

std::vector<std::array<Vector2, 3>> Tessellate(std::span<const Vector2> outline) {
    std::vector<std::array<Vector2, 3>> triangles;
    if (outline.size() < 3) return triangles;
    Cutting cutting;
    const std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tess(gluNewTess(), gluDeleteTess);
    if (!tess) throw std::runtime_error("the polygon tessellator cannot start");
    using Callback = void (*)();
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
    gluTessCallback(tess.get(), GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
    // A region is kept when the outline winds around it an odd number of times. Both halves of a
    // figure eight stay, but the middle of a five-pointed star drawn in one stroke, wound twice,
    // becomes a hole.
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // The corners all have z 0, so the normal is given here and need not be worked out from them.
    gluTessNormal(tess.get(), 0, 0, 1);

    gluTessBeginPolygon(tess.get(), &cutting);
    gluTessBeginContour(tess.get());
    for (const Vector2 corner : outline) {
        GLdouble* point = cutting.points.emplace_back(std::array<GLdouble, 3>{corner.x, corner.y, 0}).data();
        // The first pointer gives the position, the second is what OnVertex receives; the same
        // array serves as both.
        gluTessVertex(tess.get(), point, point);
    }
    gluTessEndContour(tess.get());
    gluTessEndPolygon(tess.get());

    for (std::size_t i = 0; i + 2 < cutting.corners.size(); i += 3) {
        triangles.push_back({cutting.corners[i], cutting.corners[i + 1], cutting.corners[i + 2]});
    }
    return triangles;
}

}  // namespace topsy
