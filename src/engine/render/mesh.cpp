/*
 * Checks a shape's lists once, on construction, and works out from them the bounds, whether the
 * picture repeats, and which edges lie on the rim. Drawing can then look up vertices without
 * checks: each triangle goes to the painter as a polygon, and each rim edge as a fringe. The
 * renderer does this once for each coat of its material.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace topsy {

Mesh::Mesh(Shape shape) : shape_(std::move(shape)) {
    const auto& [vertices, triangles, uvs, colors] = shape_;
    const auto fits = [count = vertices.size()](const auto& list) { return list.empty() || list.size() == count; };
    const auto exists = [count = std::ssize(vertices)](int index) { return index >= 0 && index < count; };
    // An infinity or NaN in either coordinate carries into the sum, and opposite infinities give
    // NaN. z is not looked at, as CornerAt drops it.
    const auto finite = [](Vector3 vertex) { return std::isfinite(vertex.x + vertex.y); };
    if (!fits(uvs) || !fits(colors)) throw std::invalid_argument("a mesh needs one uv and colour a vertex, or none");
    if (!std::ranges::all_of(vertices, finite)) throw std::invalid_argument("a vertex of the mesh is not finite");
    if (triangles.size() % 3 != 0 || !std::ranges::all_of(triangles, exists)) {
        throw std::invalid_argument("a triangle needs three indices of vertices");
    }

    if (!vertices.empty()) bounds_ = Rect::Around(Vector2(vertices.front()), {0, 0});
    for (const Vector3 vertex : vertices) bounds_ = bounds_.Union(Rect::Around(Vector2(vertex), {0, 0}));
    repeats_ = std::ranges::any_of(uvs, [](Vector2 uv) { return uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1; });
    // Comes last, since it looks up vertices by index without checking them again.
    FindRim();
}

std::shared_ptr<Mesh> Mesh::Quad(const Rect& area) {
    // Both triangles have the diagonal from 0 to 2, so FindRim leaves it out and finds the four
    // sides.
    Shape shape{.triangles = {0, 1, 2, 0, 2, 3}, .uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (const Vector2 uv : shape.uvs) shape.vertices.emplace_back(area.At(uv), 0);
    return std::make_shared<Mesh>(std::move(shape));
}

std::shared_ptr<Mesh> Mesh::Load(const std::string& name) {
    return LoadDescribed<Mesh>("meshes", name);
}

std::shared_ptr<Mesh> Mesh::Parse(const Data& data) {
    if (const Data* quad = data.Find("quad")) {
        data.AllowOnly({"quad"});
        return Quad(quad->IsScalar() ? ReadAs<Asset<Sprite>>(*quad)->Bounds() : ReadAs<Rect>(*quad));
    }
    try {
        return std::make_shared<Mesh>(ReadAs<Shape>(data));
    } catch (const std::invalid_argument& error) {
        data.Fail(error.what());
    }
}

void Mesh::Draw(Painter& painter, Paint paint) const {
    // Without this, a shape whose uv runs beyond 0 to 1 would be cut down to the sprite's outline.
    paint.repeats |= repeats_;
    const std::vector<int>& indices = shape_.triangles;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        painter.Polygon(paint, {CornerAt(indices[i]), CornerAt(indices[i + 1]), CornerAt(indices[i + 2])});
    }
    for (const Rim& edge : rim_) {
        painter.Fringe(paint, CornerAt(edge.from), CornerAt(edge.to), CornerAt(edge.opposite).position);
    }
}

Corner Mesh::CornerAt(int index) const {
    const auto at = static_cast<std::size_t>(index);
    return {Vector2(shape_.vertices[at]), shape_.uvs.empty() ? Vector2(0.5f) : shape_.uvs[at],
            shape_.colors.empty() ? Color() : shape_.colors[at]};
}

// Edges are told apart by where their ends lie, since neighbouring triangles need not share their vertices.
void Mesh::FindRim() {
    using Place = std::pair<float, float>;
    const auto placeOf = [&](int index) { return Place(CornerAt(index).position.x, CornerAt(index).position.y); };
    std::map<std::pair<Place, Place>, std::optional<Rim>> edges;
    for (std::size_t i = 0; i < shape_.triangles.size(); ++i) {
        // Walks round the triangle that holds entry i: for i = 4, steps 0, 1 and 2 read entries 4,
        // 5 and 3.
        const auto corner = [&](std::size_t step) { return shape_.triangles[i - i % 3 + (i + step) % 3]; };
        const Rim edge{corner(0), corner(1), corner(2)};
        // Sorting the two ends gives an edge the same key whichever way a triangle runs along it.
        // A second find empties the entry but leaves it in the map, so a third cannot make it a
        // rim again.
        const auto [entry, isFirst] = edges.emplace(std::minmax({placeOf(edge.from), placeOf(edge.to)}), edge);
        if (!isFirst) entry->second.reset();
    }
    for (const auto& [place, edge] : edges) {
        if (edge) rim_.push_back(*edge);
    }
}

Rect MeshRenderer::Bounds() {
    return Transform(Object().ToWorld(), mesh ? mesh->Bounds() : Rect());
}

void MeshRenderer::Draw(Painter& painter) {
    if (mesh) ForEachCoat({}, [&](const Paint& paint) { mesh->Draw(painter, paint); });
}

}  // namespace topsy
