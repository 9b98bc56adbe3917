/*
 * Builds a filled polygon and its fading strip as three rings of vertices in the shared container,
 * then hands the whole container over as a new mesh. Waking, a colour change, the frame step and
 * the preview all end in BuildData, which remakes the arrays it is asked for and those whose size
 * no longer fits the corners. Vertices come before uvs because the uvs are computed from them. The
 * gradient's ends are held as local positions, so they must be taken before the colours are built.
 */
#include "foundation/mesh/color_polygon.h"

#include <algorithm>
#include <cmath>

#include "foundation/mesh/triangulator.h"

namespace topsy {
namespace {

constexpr float kShortest = 1e-5f;

Vector2 DirectionOf(Vector2 v) {
    const float length = glm::length(v);
    // Coinciding corners give a zero direction here instead of a division by zero.
    return length <= kShortest ? Vector2(0) : v / length;
}

}  // namespace

void ColorPolygonEx::OnWake() {
    // The base wake does the full build, and its colours already read these ends.
    TakeGradientEnds();
    Base::OnWake();
}

void ColorPolygonEx::SetColors(Color from, Color to) {
    m_Color = from;
    m_ColorTo = to;
    // This records the same pair that Refresh pushes, so the change made here is not left for it
    // to find.
    m_ColorDifs.Push(m_Color, m_ColorTo);
    BuildData({.colors = true});
}

std::uint32_t ColorPolygonEx::GetColor(Vector3 position) const {
    if (!m_UseGradient || !m_From || !m_To) return ColorConverter::Convert(m_Color);
    const Vector2 from(m_FromVector);
    const Vector2 span = Vector2(m_ToVector) - from;
    const float lengthSqr = glm::dot(span, span);
    if (lengthSqr <= 0) return ColorConverter::Convert(m_Color);
    // Projects the point onto the line between the ends and clamps it there. With ends (0, 0) and
    // (4, 0), the point (1, 3) gives 4 / 16 = 0.25, a quarter of the way to the second colour.
    const float f = std::clamp(glm::dot(Vector2(position) - from, span) / lengthSqr, 0.0f, 1.0f);
    return ColorConverter::Convert(Lerp(m_Color, m_ColorTo, f));
}

void ColorPolygonEx::BuildVertices() {
    const std::size_t n = m_Input.size();
    std::vector<Vector3>& vertices = m_Container.Vectors;
    vertices.resize(3 * n);
    // Copying the corners into the outer ring as well resets it, so the offset added below doesn't
    // pile up from one build to the next.
    for (std::size_t ring = 0; ring < 3; ++ring) std::ranges::copy(m_Input, vertices.begin() + ring * n);
    const float side = m_CCW ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 corner(m_Input[i]);
        const Vector2 r = DirectionOf(Vector2(m_Input[(i + 1) % n]) - corner);
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at the
        // first corner.
        const Vector2 v = DirectionOf(Vector2(m_Input[(i + n - 1) % n]) - corner);
        const Vector2 w = DirectionOf((r + v) / 2.0f);
        // sin of half the corner's angle, so that the strip keeps its width square to both edges.
        const float divisor = std::sqrt(std::max(0.0f, (1 - glm::dot(r, v)) / 2));
        if (w == Vector2(0) || divisor <= kShortest) continue;
        // The bisector points into the polygon at a convex corner and out of it at a reflex one,
        // so the sign of the cross product flips it to keep the strip on one side. For a
        // counter-clockwise square with width 0.1, the divisor is about 0.707 and the corner (0,
        // 0) moves to (-0.1, -0.1).
        const float s = (Cross(r, v) < 0 ? -1.0f : 1.0f) * side;
        vertices[2 * n + i] += Vector3(w * (s * m_Width / divisor), 0);
    }
}

void ColorPolygonEx::BuildUvs() {
    std::vector<Vector2>& uvs = m_Container.Uvs;
    uvs.assign(m_Container.Vectors.size(), Vector2(0));
    if (m_GemerateUvs) {
        for (std::size_t k = 0; k < uvs.size(); ++k) {
            const Vector3 p = m_Container.Vectors[k];
            const Vector2 pair = m_UvType == ColorPolygonGenUvType::XY   ? Vector2(p.x, p.y)
                                 : m_UvType == ColorPolygonGenUvType::XZ ? Vector2(p.x, p.z)
                                                                         : Vector2(p.y, p.z);
            uvs[k] = pair * m_UvScale + m_UvOffset;
        }
    }
    // A mesh's uvs span its sprite, so the middle of the sprite is at one half.
    if (m_UseSpriteImitation) std::ranges::fill(uvs, Vector2(0.5f));
}

void ColorPolygonEx::BuildColors() {
    const std::size_t n = m_Input.size();
    std::vector<std::uint32_t>& colors = m_Container.Colors;
    colors.resize(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = GetColor(m_Input[i]);
        colors[i] = colors[n + i] = c;
        // Clears the alpha byte alone, so the strip fades without shifting in hue: 0xff336699
        // becomes 0x00336699.
        colors[2 * n + i] = c & 0x00ffffffu;
    }
}

void ColorPolygonEx::BuildTriangles() {
    const int n = static_cast<int>(m_Input.size());
    std::vector<int>& triangles = m_Container.Triangles;
    triangles = PolygonTriangulator2D(m_Input).Triangulate();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Two triangles join each edge of the inner ring to the outer one. With four corners, the
        // last edge (i = 3, j = 0) adds 11, 7, 4 and 11, 4, 8.
        triangles.insert(triangles.end(), {2 * n + i, n + i, n + j, 2 * n + i, n + j, 2 * n + j});
    }
}

void ColorPolygonEx::BuildData(GraphicBuild build) {
    if (m_Input.size() < 3) {
        m_Container.Vectors.clear();
        m_Container.Uvs.clear();
        m_Container.Colors.clear();
        m_Container.Triangles.clear();
        PassFullContainerToMesh();
        return;
    }
    const std::size_t count = 3 * m_Input.size();
    // Four corners need 12 entries in each per-vertex array. An array of another size is rebuilt
    // even when its flag is off, so SetColors can ask for colours alone.
    const bool vertices = build.vertices || m_Container.Vectors.size() != count;
    if (vertices) BuildVertices();
    if (build.uvs || m_Container.Uvs.size() != count) BuildUvs();
    if (build.colors || m_Container.Colors.size() != count) BuildColors();
    if (build.triangles || m_Container.Triangles.empty()) BuildTriangles();
    if (build.material && m_MeshRenderer) {
        if (m_Material) m_MeshRenderer->SetSharedMaterial(m_Material);
        if (m_UseSpriteImitation) m_MeshRenderer->OwnMaterial()->mainTexture = m_Sprite;
    }
    PassFullContainerToMesh();
}

// Doesn't recount the inputs: it compares positions in the list that the last count check took.
void ColorPolygonEx::Refresh() {
    for (const AutoRebuildType entry : m_AutoRebuilding) {
        if (entry == AutoRebuildType::ColorUpdate && m_ColorDifs.Push(m_Color, m_ColorTo)) {
            BuildData({.colors = true});
        } else if (entry == AutoRebuildType::InputVertexPositionsUpdate && PrepareInputChangedPositions(false)) {
            BuildData({.vertices = true});
        }
    }
}

void ColorPolygonEx::Preview() {
    CreateMeshRendererIfNeeded();
    const Vector3 ends = LocalPlaceOf(m_From) + LocalPlaceOf(m_To);
    // Each check is stored before any are combined, because a short-circuited condition would skip
    // a Push and leave its record out of date.
    const bool shape = m_ShapeDifs.Push(m_CCW, m_Width);
    const bool color = m_ColorDifs.Push(m_Color, m_ColorTo, m_UseGradient, m_From, m_To, ends);
    const bool uvs =
        m_UvDifs.Push(m_CCW, m_Width, m_GemerateUvs, m_UvOffset, m_UvScale, m_UvType, m_UseSpriteImitation, m_Sprite);
    const bool material = m_MaterialDifs.Push(m_Material, m_UseSpriteImitation, m_Sprite);
    const bool countDirty = PrepareInputCount();
    // Must follow the count check, which refreshes the list of inputs and zeroes the positions
    // when their number changes.
    const bool moved = PrepareInputChangedPositions(countDirty);
    // Comes before the build, so that the new colours use the new ends.
    if (m_FromToDifs.Push(ends)) TakeGradientEnds();
    const bool vertices = shape || moved || countDirty;
    BuildData({.count = countDirty,
               .vertices = vertices,
               .uvs = uvs || countDirty || moved || m_GemerateUvs || m_UseSpriteImitation,
               .colors = countDirty || color,
               .triangles = vertices,
               .material = material});
}

void ColorPolygonEx::TakeGradientEnds() {
    m_FromVector = m_From ? Object().ToLocal(m_From->Position()) : Vector3(0);
    m_ToVector = m_To ? Object().ToLocal(m_To->Position()) : Vector3(0);
}

Vector3 ColorPolygonEx::LocalPlaceOf(const Ref<SceneObject>& end) const {
    return end ? end->LocalPosition() : Vector3(0);
}

}  // namespace topsy
