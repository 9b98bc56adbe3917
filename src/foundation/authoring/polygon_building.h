#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/lines.h"
#include "engine/render/mesh.h"
#include "foundation/authoring/icons.h"

namespace topsy {

/// A closed line through points, kept in its object's line renderer.
class LineRendererContours final : public Component {
public:
    Ref<LineRenderer> m_Contour;
    std::vector<Ref<SceneObject>> m_Vertices;
    COMPONENT(LineRendererContours, Component, m_Contour, m_Vertices)

    void SetVertices(std::span<const Ref<SceneObject>> vertices);
    void ClearPoints();
    /// Fills the line with the points, in this object's plane, and closes it.
    void CreateContours();
    void CheckComponents();
};

/// A flat floor or wall piece between corner points: the mesh of the polygon, a rounded outline and its contour.
class PolygonBuilding final : public Component {
public:
    /// The polygon's corners in order.
    std::vector<Ref<SceneObject>> m_GroundVertexes;
    /// The points of the rounded outline.
    std::vector<Ref<SceneObject>> m_RoundedGroundVertexes;
    Ref<MeshRenderer> m_MeshRenderer;
    bool m_ShowOutline = true;
    bool m_EnabledIcons = true;
    float m_Offset = 0.1f;  ///< How far the rounding cuts into each corner.
    COMPONENT(PolygonBuilding, Component, m_GroundVertexes, m_RoundedGroundVertexes, m_MeshRenderer, m_ShowOutline,
              m_EnabledIcons, m_Offset)

    /// Cuts a polygon into triangles, given in any winding.
    using Triangulation = std::function<std::vector<std::array<Vector2, 3>>(std::span<const Vector2>)>;

    /// The mesh of the polygon through the points, with uvs spanning its bounds once.
    void CreateMesh(std::span<const Ref<SceneObject>> groundPoints, const Triangulation& triangulate);
    /// Cuts each corner by `m_Offset` and puts the outline's points in `m_RoundedGroundVertexes`, then draws its
    /// contour.
    void CreateRoundCorners();
    /// A child with a closed line through the points.
    Ref<LineRendererContours> CreateContour(std::span<const Ref<SceneObject>> points);
    /// Rounds the uvs of the mesh of a four-cornered outline to whole numbers, so that a picture covers it once.
    void CubicUVMapping();
    /// Destroys the corners and the mesh.
    void Reset();
    void ToggleIcons();
    void CheckComponents();

private:
    Vector3 PlaceOf(const SceneObject& point) const { return Object().ToLocal(point.Position()); }
    Ref<SceneObject> MakePoint(int& counter, Vector3 at);
};

/// Shows the outline of its object's polygon collider in the authoring tool's pictures.
class DrawPolyCollider final : public Component {
public:
    Color m_Color{1, 0, 0, 1};
    COMPONENT(DrawPolyCollider, Component, m_Color)

    /// The closed outline in the world; empty without a polygon collider.
    std::vector<Vector2> Outline() const;
};

}  // namespace topsy
