#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace topsy {

/// Triangles, fixed once made. To change a shape, make a new mesh.
class Mesh {
public:
    struct Shape {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;  ///< Three indices each, in either direction.
        std::vector<Vector2> uvs;    ///< One for each vertex, or none. Beyond 0 to 1 the picture repeats.
        std::vector<Color> colors;   ///< One for each vertex, or none.
        RECORD(vertices, triangles, uvs, colors)
    };

    /// Throws std::invalid_argument when the lists do not fit together.
    explicit Mesh(Shape shape);
    /// The whole picture over `area`.
    static std::shared_ptr<Mesh> Quad(const Rect& area);
    /// The file of that name under meshes/.
    static std::shared_ptr<Mesh> Load(const std::string& name);
    /// Takes the fields of a Shape, or {quad: [x, y, width, height]}, or {quad: a sprite whose bounds it is to have}.
    static std::shared_ptr<Mesh> Parse(const Data& data);

    const Shape& Parts() const { return shape_; }
    const Rect& Bounds() const { return bounds_; }
    void Draw(Painter& painter, Paint paint) const;

    std::string name;

private:
    /// An edge that belongs to one triangle only, and that triangle's third corner.
    struct Rim {
        int from;
        int to;
        int opposite;
    };

    Corner CornerAt(int index) const;
    void FindRim();

    Shape shape_;
    Rect bounds_;
    bool repeats_ = false;
    std::vector<Rim> rim_;
};

/// Shows a mesh, painted with the renderer's material.
class MeshRenderer final : public Renderer {
public:
    Asset<Mesh> mesh;
    COMPONENT(MeshRenderer, Renderer, mesh)

    Rect Bounds() override;
    void Draw(Painter& painter) override;
};

}  // namespace topsy
