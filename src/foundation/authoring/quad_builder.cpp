/*
 * Creates four corner points for a quad and turns them into a finely divided mesh. Setup makes the
 * corners only when none exist, and CreateMesh reads their present places, so moved corners show
 * up after it is called again. The mesh is first described as two large triangles, which Subdivide
 * then cuts into a grid while blending uvs and colours.
 */
#include "foundation/authoring/quad_builder.h"

#include <stdexcept>

namespace topsy {

void CreateCube::OnSetup() {
    // Corners that were saved with the scene stay as they are.
    if (!m_GroundVertexes.empty()) return;
    // The order goes around the quad and must stay so, because CreateMesh ties uvs and triangles
    // to the positions in the list.
    for (const Vector3 corner : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0)}) {
        AddPoint(m_GroundVertexes, corner, LabelIcon::Gray);
    }
}

void CreateCube::AddPoint(std::vector<Ref<SceneObject>>& list, Vector3 position, LabelIcon icon) {
    // Named before it is added to the list, so the four corners are called "1" to "4".
    const Ref<SceneObject> point = SceneObject::Create(std::to_string(list.size() + 1), Object());
    list.push_back(point);
    point->SetLocalPosition(position);
    IconManager::SetIcon(*point, icon);
}

void CreateCube::CheckComponents() {
    if (!m_MeshRenderer) m_MeshRenderer = Object().GetComponent<MeshRenderer>();
    if (!m_MeshRenderer) m_MeshRenderer = Object().AddComponent<MeshRenderer>();
}

void CreateCube::CreateMesh() {
    if (m_GroundVertexes.size() != 4 || !std::ranges::all_of(m_GroundVertexes, [](const auto& p) { return !!p; })) {
        throw std::invalid_argument("a quad needs four corner points");
    }
    Mesh::Shape shape{.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (const Ref<SceneObject>& corner : m_GroundVertexes) {
        shape.vertices.push_back(corner->Position() - Object().Position());
    }
    // Both choices wind the default corners clockwise and differ in the diagonal: the first cuts
    // from corner 0 to 2, the second from 1 to 3. The diagonal decides how a picture bends when
    // the quad is not a parallelogram.
    shape.triangles = m_MiroredTriangle ? std::vector{0, 2, 1, 0, 3, 2} : std::vector{3, 1, 0, 3, 2, 1};
    CheckComponents();
    // At level 6 each triangle becomes 36 smaller ones on 28 points, so the quad has 72 triangles
    // and 56 vertices.
    m_MeshRenderer->mesh = std::make_shared<const Mesh>(Subdivide(shape, 6));
}

// The level is the number of pieces along each edge and must be at least 1, since the weights are
// divided by it. Uvs and colours, when present, need one entry per vertex.
Mesh::Shape Subdivide(const Mesh::Shape& shape, int level) {
    Mesh::Shape cut;
    const bool uvs = !shape.uvs.empty();
    const bool colors = !shape.colors.empty();
    // Written as an addition so that an empty list cannot wrap the unsigned size; leftover indices
    // that make no full triangle are ignored.
    for (std::size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
        const std::array<int, 3> corner{shape.triangles[t], shape.triangles[t + 1], shape.triangles[t + 2]};
        // Each source triangle starts a grid of its own, so vertices along a shared edge are
        // doubled.
        const auto first = static_cast<int>(cut.vertices.size());
        // Grid points by rows from the first corner: row i holds i + 1 points.
        const auto index = [&](int row, int column) { return first + row * (row + 1) / 2 + column; };
        for (int row = 0; row <= level; ++row) {
            for (int column = 0; column <= row; ++column) {
                // The three weights add up to 1. At level 6, row 3 and column 1 give 2/6 and 1/6
                // here, leaving 3/6 for the first corner.
                const float w1 = static_cast<float>(row - column) / static_cast<float>(level);
                const float w2 = static_cast<float>(column) / static_cast<float>(level);
                const float w0 = 1 - w1 - w2;
                const auto blend = [&](const auto& list) {
                    return list[corner[0]] * w0 + list[corner[1]] * w1 + list[corner[2]] * w2;
                };
                cut.vertices.push_back(blend(shape.vertices));
                if (uvs) cut.uvs.push_back(blend(shape.uvs));
                if (colors) {
                    const Color a = shape.colors[corner[0]], b = shape.colors[corner[1]], c = shape.colors[corner[2]];
                    cut.colors.push_back({a.r * w0 + b.r * w1 + c.r * w2, a.g * w0 + b.g * w1 + c.g * w2,
                                          a.b * w0 + b.b * w1 + c.b * w2, a.a * w0 + b.a * w1 + c.a * w2});
                }
            }
        }
        // Keeps the winding of the original triangle.
        for (int row = 0; row < level; ++row) {
            for (int column = 0; column <= row; ++column) {
                cut.triangles.insert(cut.triangles.end(),
                                     {index(row, column), index(row + 1, column), index(row + 1, column + 1)});
                // A row has one more triangle pointing toward the first corner than away from it,
                // so row 2 holds 3 and 2, and all rows together hold level squared.
                if (column < row) {
                    cut.triangles.insert(cut.triangles.end(),
                                         {index(row, column), index(row + 1, column + 1), index(row, column + 1)});
                }
            }
        }
    }
    return cut;
}

}  // namespace topsy
