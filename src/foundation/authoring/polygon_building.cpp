/*
 * Builds flat polygon pieces for authoring: a triangle mesh from corner objects, a rounded outline
 * made of new child points, and closed contour lines on child objects. Corner places are flattened
 * into an outline, cut up by the caller's triangulation and stored as a new mesh, which the uv
 * rounding can then replace. The rounding makes its points first and hands them to the contour
 * code. Renderers are found or added on demand, so the steps need no setup call.
 */
#include "foundation/authoring/polygon_building.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "foundation/log.h"

namespace topsy {
namespace {

constexpr float kContourWidth = 0.1f;
constexpr float kContourDepth = 0.1f;
constexpr float kCornerBulge = 0.6f;
/// The mesh of a polygon of four corners: two triangles that share no vertex.
constexpr std::size_t kQuadVertices = 6;

// Stops at the target when it is nearer than the distance. That keeps a cut from passing the
// neighbouring corner, and two points in one place from dividing by zero.
Vector3 Toward(Vector3 from, Vector3 to, float distance) {
    const Vector3 step = to - from;
    const float length = glm::length(step);
    return length <= distance ? to : from + step * (distance / length);
}

}  // namespace

// Contour line

void LineRendererContours::CheckComponents() {
    if (!m_Contour) m_Contour = Object().GetComponent<LineRenderer>();
    if (!m_Contour) m_Contour = Object().AddComponent<LineRenderer>();
}

void LineRendererContours::ClearPoints() {
    m_Vertices.clear();
    CheckComponents();
    m_Contour->points.clear();
}

void LineRendererContours::SetVertices(std::span<const Ref<SceneObject>> vertices) {
    // Empties the drawn line as well, so it stays blank until CreateContours is called.
    ClearPoints();
    m_Vertices.assign(vertices.begin(), vertices.end());
}

void LineRendererContours::CreateContours() {
    CheckComponents();
    LineRenderer& line = *m_Contour;
    line.worldSpace = false;
    line.startWidth = line.endWidth = kContourWidth;
    line.points.clear();
    for (const Ref<SceneObject>& vertex : m_Vertices) {
        if (!vertex) continue;
        Vector3 at = vertex->Position() - Object().Position();
        // Flattened, so the line's depth comes from its own object alone.
        at.z = 0;
        line.points.push_back(at);
    }
    // Repeating the first point closes the line; without points there is no front to repeat.
    if (!line.points.empty()) line.points.push_back(line.points.front());
}

// Polygon

void PolygonBuilding::CheckComponents() {
    if (!m_MeshRenderer) m_MeshRenderer = Object().GetComponent<MeshRenderer>();
    if (!m_MeshRenderer) m_MeshRenderer = Object().AddComponent<MeshRenderer>();
}

void PolygonBuilding::CreateMesh(std::span<const Ref<SceneObject>> groundPoints, const Triangulation& triangulate) {
    std::vector<Vector2> outline;
    for (const Ref<SceneObject>& point : groundPoints) {
        if (point) outline.emplace_back(point->LocalPosition());
    }
    Mesh::Shape shape;
    // Null points were left out above. With fewer than three left the triangulation is not called,
    // and the renderer gets an empty mesh.
    if (outline.size() >= 3) {
        for (std::array<Vector2, 3> triangle : triangulate(outline)) {
            // Each triangle goes clockwise from its first corner.
            if (Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]) > 0) std::swap(triangle[1], triangle[2]);
            for (const Vector2 corner : triangle) {
                // The index is taken before the vertex is added, so every triangle gets three
                // vertices of its own. Four corners in two triangles thus give the six that
                // CubicUVMapping checks for.
                shape.triangles.push_back(static_cast<int>(shape.vertices.size()));
                shape.vertices.emplace_back(corner, 0);
            }
        }
    }
    if (!shape.vertices.empty()) {
        Vector2 low(shape.vertices.front());
        Vector2 high = low;
        for (const Vector3 v : shape.vertices) {
            low = glm::min(low, Vector2(v));
            high = glm::max(high, Vector2(v));
        }
        const Vector2 size = high - low;
        for (const Vector3 v : shape.vertices) {
            // Scales the bounds to 0 to 1: with x running from -1 to 3, a vertex at 1 gets 0.5. An
            // outline flat along an axis gets 0 there instead of a division by zero.
            shape.uvs.emplace_back(size.x > 0 ? (v.x - low.x) / size.x : 0, size.y > 0 ? (v.y - low.y) / size.y : 0);
        }
    }
    CheckComponents();
    m_MeshRenderer->mesh = std::make_shared<const Mesh>(std::move(shape));
}

Ref<SceneObject> PolygonBuilding::MakePoint(int& counter, Vector3 at) {
    const Ref<SceneObject> point = SceneObject::Create(std::to_string(counter++), Object());
    point->SetLocalPosition(at);
    return point;
}

void PolygonBuilding::CreateRoundCorners() {
    std::vector<Vector3> corners;
    for (const Ref<SceneObject>& corner : m_GroundVertexes) {
        // Corners are brought into this object's space, because the new points are placed as its
        // children.
        if (corner) corners.push_back(PlaceOf(*corner));
    }
    const std::size_t n = corners.size();
    int counter = 0;
    Ref<SceneObject> firstA;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 corner = corners[i];
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at the
        // first corner.
        const Vector3 a = Toward(corner, corners[(i + n - 1) % n], m_Offset);
        const Vector3 b = Toward(corner, corners[(i + 1) % n], m_Offset);
        // Pulls the middle point from the corner toward the chord of the cut. For a corner at (0,
        // 0) with cuts at (0, 0.1) and (0.1, 0), the chord's middle is (0.05, 0.05) and the point
        // lands on (0.03, 0.03).
        const Vector3 c = corner + kCornerBulge * ((a + b) / 2.0f - corner);
        const Ref<SceneObject> pointA = MakePoint(counter, a);
        const Ref<SceneObject> pointB = MakePoint(counter, b);
        const Ref<SceneObject> pointC = MakePoint(counter, c);
        if (i == 0) {
            // The first cut point is held back and added after the loop, so the list runs C, B,
            // then A, C, B for each later corner, and ends with that A. The outline keeps its
            // order around the polygon, with three points per corner.
            firstA = pointA;
        } else {
            m_RoundedGroundVertexes.push_back(pointA);
        }
        m_RoundedGroundVertexes.push_back(pointC);
        m_RoundedGroundVertexes.push_back(pointB);
    }
    if (firstA) m_RoundedGroundVertexes.push_back(firstA);
    CreateContour(m_RoundedGroundVertexes);
}

Ref<LineRendererContours> PolygonBuilding::CreateContour(std::span<const Ref<SceneObject>> points) {
    const Ref<SceneObject> holder = SceneObject::Create("Contour", Object());
    // Shifts the whole line off the polygon's plane; the points themselves are flattened to this
    // holder's depth.
    holder->SetLocalPosition({0, 0, kContourDepth});
    const Ref<LineRendererContours> contour = holder->AddComponent<LineRendererContours>();
    contour->SetVertices(points);
    contour->CreateContours();
    return contour;
}

void PolygonBuilding::CubicUVMapping() {
    CheckComponents();
    const Asset<Mesh> mesh = m_MeshRenderer->mesh;
    const std::size_t count = mesh ? mesh->Parts().vertices.size() : 0;
    if (count != kQuadVertices) {
        Log::Debug(
            fmt::format("UV rounding needs the mesh of four corners, with {} vertices, not {}", kQuadVertices, count),
            this);
        return;
    }
    // A stored mesh is constant and may be held elsewhere, so a copy is changed and put in its
    // place.
    Mesh::Shape shape = mesh->Parts();
    for (Vector2& uv : shape.uvs) {
        // A uv of (0.9, 0.1) becomes (1, 0). An exact half goes to the even neighbour in the
        // default rounding mode, so 0.5 becomes 0.
        const Vector2 rounded(std::nearbyint(uv.x), std::nearbyint(uv.y));
        Log::Debug(fmt::format("Convert {}:{} to ({}, {})", uv.x, uv.y, rounded.x, rounded.y), this);
        uv = rounded;
    }
    m_MeshRenderer->mesh = std::make_shared<const Mesh>(std::move(shape));
}

void PolygonBuilding::Reset() {
    for (const Ref<SceneObject>& corner : m_GroundVertexes) DestroyNow(corner);
    m_GroundVertexes.clear();
    if (m_MeshRenderer) DestroyNow(Ref<Component>(m_MeshRenderer.Get()));
    // Cleared so that the next CheckComponents looks for a renderer again and adds one if needed.
    m_MeshRenderer = nullptr;
}

void PolygonBuilding::ToggleIcons() {
    m_EnabledIcons = !m_EnabledIcons;
    for (const Ref<SceneObject>& corner : m_GroundVertexes) {
        if (!corner) continue;
        // The flag has already been flipped, so the icons follow the new state.
        m_EnabledIcons ? IconManager::SetIcon(*corner, LabelIcon::Gray) : IconManager::RemoveIcon(*corner);
    }
}

// Collider outline

std::vector<Vector2> DrawPolyCollider::Outline() const {
    std::vector<Vector2> outline;
    const Ref<PolygonCollider> collider = Object().GetComponent<PolygonCollider>();
    if (!collider) return outline;
    for (const Vector2 point : collider->Points()) {
        outline.push_back(Transform(Object().ToWorld(), point) + collider->Offset());
    }
    if (!outline.empty()) outline.push_back(outline.front());
    return outline;
}

}  // namespace topsy
