#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "foundation/authoring/icons.h"

namespace topsy {

/// A flat piece of floor or wall between four corner points, which are its children. When it starts without corners
/// it makes four, named 1 to 4; `CreateMesh` then builds the mesh between them, finely cut so that it shades evenly.
class CreateCube final : public Component {
public:
    Ref<MeshRenderer> m_MeshRenderer;
    std::vector<Ref<SceneObject>> m_GroundVertexes;
    bool m_MiroredTriangle = false;  ///< Turns the two triangles the other way round.
    COMPONENT(CreateCube, Component, m_MeshRenderer, m_GroundVertexes, m_MiroredTriangle)

    /// Makes a child at `position` in this object's space, named after the new count of the list, and appends it.
    void AddPoint(std::vector<Ref<SceneObject>>& list, Vector3 position, LabelIcon icon);
    /// Throws std::invalid_argument without four corners.
    void CreateMesh();
    static Vector3 GetPointOnLineWithFactor(Vector3 a, Vector3 b, float factor) { return a + (b - a) * factor; }
    void CheckComponents();

private:
    void OnSetup() override;
};

/// Each triangle cut into level x level by equal steps along its edges; uvs and colours are blended.
Mesh::Shape Subdivide(const Mesh::Shape& shape, int level);

}  // namespace topsy
