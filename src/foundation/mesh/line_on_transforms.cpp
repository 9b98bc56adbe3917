/*
 * Builds a flat ribbon mesh along a smooth curve through the input positions. BuildData is the one
 * path to the mesh: a count step sizes everything, then curve points, vertices, colours, uvs and
 * triangles follow, and the whole container is passed on. Preview finds out which of these steps
 * are needed by hashing groups of settings, while Refresh handles only inputs that moved. The
 * steps share the counts, the curve points and the segment lengths kept in the object, so a later
 * step relies on what an earlier one left there.
 */
#include "foundation/mesh/line_on_transforms.h"

#include <algorithm>
#include <numeric>

#include "foundation/mesh/hermite.h"

namespace topsy {
namespace {

// Lengths up to this count as none, which keeps the divisions and normalising below away from zero
// vectors.
constexpr float kShortest = 1e-5f;

/// The segment's direction turned a quarter turn counter-clockwise, or zero for a segment without length.
Vector2 NormalOf(Vector3 a, Vector3 b) {
    // From (0, 0) to (2, 0) this is (0, 2), which becomes (0, 1) once divided by its length.
    const Vector2 normal(a.y - b.y, b.x - a.x);
    const float length = glm::length(normal);
    return length <= kShortest ? Vector2(0) : normal / length;
}

}  // namespace

std::vector<Ref<SceneObject>> LineOnTransformsEx::GetInputTransforms() {
    return m_UseInputTransformsList ? m_InputTransforms : Base::GetInputTransforms();
}

// Takes the vertex count from the last count step and leaves positions, uvs and triangles as they
// were.
void LineOnTransformsEx::SetColor(Color color) {
    m_Color = color;
    BuildColors();
    PassFullContainerToMesh();
}

// Sizes the curve buffers and sets the counts that every later step reads. It also clears the
// curve points and lengths to zero, so a count step must be followed by a vertex step, as Preview
// sees to.
void LineOnTransformsEx::CalcCounts() {
    const int inputs = static_cast<int>(m_Input.size());
    const bool curve = inputs >= 4 && m_HermitePointsCount > 0;
    // Four inputs give one span and each further input one more. Five inputs with 10 points each
    // make 20 segments, and so 21 curve points.
    m_AllHermitePointsCount = curve ? m_HermitePointsCount * (inputs - 3) : 0;
    m_ResultHermitePointsPositions.assign(curve ? m_AllHermitePointsCount + 1 : 0, Vector3(0));
    m_HermiteLineLength.assign(m_ResultHermitePointsPositions.size(), 0);
    // The upper end is cut to the curve's length, so the default of 10000 shows all of it. With 20
    // segments, from 5 to 10000 leaves 15.
    m_SegmentsCount = std::min(m_SegmentsTo, m_AllHermitePointsCount) - m_SegmentsFrom;
    if (!curve || m_SegmentsFrom < 0 || m_SegmentsCount <= 0) m_SegmentsCount = 0;
    const int across = m_WidthSubdivisions + 2;
    // HasSection reads the segment count, so that must be settled first. Twenty segments without
    // subdivisions need 2 * 21 = 42 vertices and 20 * 1 * 6 = 120 indices.
    m_VertexCount = HasSection() ? across * (m_SegmentsCount + 1) : 0;
    m_TrianglesCount = m_SegmentsCount * (across - 1) * 6;
}

// Fills the buffer sized by the last count step, so the number of inputs and of points for each
// span must still be what they were then.
void LineOnTransformsEx::BuildResultHermitePositions() {
    if (m_ResultHermitePointsPositions.empty()) return;
    const int spans = static_cast<int>(m_Input.size()) - 3;
    const int h = m_HermitePointsCount;
    for (int i = 0; i < spans; ++i) {
        for (int j = 0; j < h; ++j) {
            // mu stops short of 1, because the point there is the first of the next span and would
            // be stored twice.
            const float mu = static_cast<float>(j) / static_cast<float>(h);
            const Vector3 at = Hermite::Hermite3D(m_Input, i, mu, m_Tension, m_Bias);
            m_ResultHermitePointsPositions[static_cast<std::size_t>(i * h + j)] = {at.x, at.y, 0};
        }
    }
    // No span follows the last one, so its end is set here: at mu 1 the curve lies exactly on the
    // last input but one.
    const Vector3 last = m_Input[m_Input.size() - 2];
    m_ResultHermitePointsPositions.back() = {last.x, last.y, 0};

    if (!m_WrapUvs) return;
    float total = 0;
    // There is one length fewer than there are points, so the last entry stays 0 and adds nothing
    // to a sum.
    for (std::size_t i = 0; i + 1 < m_ResultHermitePointsPositions.size(); ++i) {
        m_HermiteLineLength[i] =
            glm::length(Vector2(m_ResultHermitePointsPositions[i + 1]) - Vector2(m_ResultHermitePointsPositions[i]));
        total += m_HermiteLineLength[i];
    }
    m_AllLengthInv = total > 0 ? 1 / total : 0;
}

void LineOnTransformsEx::BuildMeshVertices() {
    std::vector<Vector3>& vertices = m_Container.Vectors;
    vertices.assign(static_cast<std::size_t>(m_VertexCount), Vector3(0));
    if (!HasSection()) return;
    const auto& curve = m_ResultHermitePointsPositions;
    const auto point = [&](int p) { return curve[static_cast<std::size_t>(p)]; };
    const int first = m_SegmentsFrom;
    const int last = first + m_SegmentsCount;
    const int across = m_WidthSubdivisions + 2;

    // Starts from the segment before the section, when there is one, so that the first row bends
    // as it would in the whole ribbon. At the curve's start it is the first segment's own normal,
    // which gives no bend.
    Vector2 normal = NormalOf(point(std::max(first - 1, 0)), point(std::max(first - 1, 0) + 1));
    for (int p = first; p <= last; ++p) {
        Vector2 offset = normal * m_Width;
        // The last row has no next segment in the section, so it keeps the plain normal of the
        // segment that ends there at full width.
        if (p < last) {
            const Vector2 next = NormalOf(point(p), point(p + 1));
            float cosine = 1;
            // A segment without length has a zero normal and tells nothing of a bend, so the
            // cosine stays 1. The mean is then half the other normal, and normalising it gives
            // back that direction.
            if (normal != Vector2(0) && next != Vector2(0)) cosine = std::clamp(glm::dot(normal, next), -1.0f, 1.0f);
            const Vector2 mean = (normal + next) / 2.0f;
            const Vector2 miter = glm::length(mean) <= kShortest ? Vector2(0) : glm::normalize(mean);
            // The edges draw in at a bend by the cosine of its angle: a turn of 60 degrees puts
            // them at half of m_Width, unless the limit is lower still.
            offset = miter * m_Width * std::min(cosine, m_DeformationLimit);
            normal = next;
        }
        const Vector2 centre(point(p));
        const auto row = static_cast<std::size_t>((p - first) * across);
        for (int j = 0; j < across; ++j) {
            // Runs from -1 at one edge to 1 at the other: three vertices across get -1, 0 and 1.
            const float share = 2 * static_cast<float>(j) / static_cast<float>(across - 1) - 1;
            vertices[row + static_cast<std::size_t>(j)] = Vector3(centre + offset * share, 0);
        }
    }
}

void LineOnTransformsEx::BuildUvs0To1() {
    const int across = m_WidthSubdivisions + 2;
    const float a = m_FlipY ? 1 : 0;
    const float z = m_FlipY ? 0 : 1;
    // The step is a share of the whole curve, while k counts from the first point shown. With 20
    // segments and m_UvMul 1, a section of 10 runs from 0 to 0.5. The floor of 1 avoids dividing
    // by zero when there is no curve.
    const float along = (m_FlipX ? -m_UvMul : m_UvMul) / static_cast<float>(std::max(m_AllHermitePointsCount, 1));
    for (int k = 0; k <= m_SegmentsCount && HasSection(); ++k) {
        for (int j = 0; j < across; ++j) {
            const float v = a + (z - a) * static_cast<float>(j) / static_cast<float>(across - 1);
            m_Container.Uvs[static_cast<std::size_t>(k * across + j)] = {static_cast<float>(k) * along, v};
        }
    }
}

void LineOnTransformsEx::BuildUvsWithWrap() {
    // Without a section m_SegmentsFrom may be negative or past the end of the lengths, and the sum
    // below would leave the buffer.
    if (!HasSection()) return;
    const int across = m_WidthSubdivisions + 2;
    const float a = m_FlipY ? 1 : 0;
    const float z = m_FlipY ? 0 : 1;
    const float step = (m_FlipX ? -1.0f : 1.0f) * m_UvScale.x * 0.1f;
    const auto lengths = std::span(m_HermiteLineLength);
    // The length ahead of the section counts too, so moving its start does not slide the picture
    // along the ribbon.
    const float before = std::accumulate(lengths.begin(), lengths.begin() + m_SegmentsFrom, 0.0f);
    float u = (m_FlipY ? 1.0f : 0.0f) + m_UvOffset.x + step * before;
    // Taking off the whole length moves the base value of u to the curve's end. For a length of 30
    // at scale 1 without offset or flips, u runs from -3 to 0 instead of 0 to 3.
    if (m_UvLockEnd) u -= step * std::accumulate(lengths.begin(), lengths.end(), 0.0f);
    for (int k = 0; k <= m_SegmentsCount; ++k) {
        if (k > 0) u += step * lengths[static_cast<std::size_t>(m_SegmentsFrom + k - 1)];
        for (int j = 0; j < across; ++j) {
            const float v = a + (z - a) * static_cast<float>(j) / static_cast<float>(across - 1);
            m_Container.Uvs[static_cast<std::size_t>(k * across + j)] = {u, v * m_UvScale.y + m_UvOffset.y};
        }
    }
}

void LineOnTransformsEx::BuildTriangles() {
    std::vector<int>& triangles = m_Container.Triangles;
    triangles.clear();
    triangles.reserve(static_cast<std::size_t>(m_TrianglesCount));
    const int s = m_WidthSubdivisions;
    for (int segment = 0; segment < m_SegmentsCount; ++segment) {
        const int b = segment * (s + 2);
        for (int k = 0; k <= s; ++k) {
            // Two triangles for each cell between neighbouring rows, both wound the same way.
            // Without subdivisions the first cell is 0, 1, 2 and 1, 3, 2.
            triangles.insert(triangles.end(),
                             {b + k, b + k + 1, b + s + 2 + k, b + k + 1, b + s + 3 + k, b + s + 2 + k});
        }
    }
}

void LineOnTransformsEx::BuildColors() {
    const std::uint32_t packed = ColorConverter::Convert(m_Color);
    std::vector<std::uint32_t>& colors = m_Container.Colors;
    colors.assign(static_cast<std::size_t>(m_VertexCount), packed);
    // With fewer than two vertices the share along the ribbon would divide by zero.
    if (!m_UseAlphaGradient || colors.size() < 2) return;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // The share follows the vertex index, not the curve point, so vertices of one row differ
        // slightly: of 42, the first two are at 0 and 1/41. The curve's value replaces the alpha
        // of m_Color.
        const float along = static_cast<float>(i) / static_cast<float>(colors.size() - 1);
        Color shade = m_Color;
        shade.a = std::clamp(m_AlphaCurve.Evaluate(along), 0.0f, 1.0f);
        colors[i] = ColorConverter::Convert(shade);
    }
}

// The order matters: counts size the buffers, and wrapped uvs need the lengths measured in the
// vertex step. Buffers whose size no longer fits are rebuilt even when the caller did not ask for
// them.
void LineOnTransformsEx::BuildData(GraphicBuild build) {
    GraphicMeshContainer& built = m_Container;
    if (build.count) {
        CalcCounts();
        if (built.Vectors.size() != static_cast<std::size_t>(m_VertexCount)) {
            built.Vectors.assign(static_cast<std::size_t>(m_VertexCount), Vector3(0));
            built.Normals.assign(static_cast<std::size_t>(m_VertexCount), Vector3(0, 0, -1));
        }
    }
    const auto vertices = static_cast<std::size_t>(m_VertexCount);
    if (build.vertices) {
        BuildResultHermitePositions();
        BuildMeshVertices();
    }
    if (built.Colors.size() != vertices || build.colors) BuildColors();
    if (built.Uvs.size() != vertices) {
        built.Uvs.assign(vertices, Vector2(0));
        build.uvs = true;
    }
    if (build.uvs) {
        m_WrapUvs ? BuildUvsWithWrap() : BuildUvs0To1();
        if (m_RotateXY) {
            // The builders write every uv afresh, so the swap is applied once for each build and
            // does not undo itself.
            for (Vector2& uv : built.Uvs) uv = {uv.y, uv.x};
        }
    }
    if (built.Triangles.size() != static_cast<std::size_t>(m_TrianglesCount) || build.triangles) BuildTriangles();
    if (build.material && m_MeshRenderer && m_Material) m_MeshRenderer->SetSharedMaterial(m_Material);
    PassFullContainerToMesh();
}

void LineOnTransformsEx::Refresh() {
    for (const AutoRebuildType entry : m_AutoRebuilding) {
        if (entry != AutoRebuildType::InputVertexPositionsUpdate) continue;
        const bool moved = PrepareInputChangedPositions(false);
        // Moved inputs leave the counts alone, so no count step is run. Stretched uvs depend on
        // point numbers only, but wrapped ones follow the segment lengths and must be redone.
        if (moved) BuildData({.vertices = true, .uvs = m_WrapUvs});
    }
}

void LineOnTransformsEx::Preview() {
    CreateMeshRendererIfNeeded();
    // Each Push also stores the new hash, so all of them run before anything is decided. Joined by
    // || in one condition, a later one could be skipped and report its change only at the next
    // preview.
    const bool material = m_MaterialDifs.Push(m_Material);
    const bool counts = m_VCountDifs.Push(m_HermitePointsCount, m_WidthSubdivisions, m_SegmentsFrom, m_SegmentsTo);
    const bool shape =
        m_VPosDifs.Push(m_Tension, m_Bias, m_Width, static_cast<int>(m_WidthChange.keys.size()), m_DeformationLimit);
    const bool uvs =
        m_UvDifs.Push(m_RotateXY, m_FlipX, m_FlipY, m_UvOffset, m_UvMul, m_UvScale, m_WrapUvs, m_UvLockEnd);
    const bool color = m_ColorDifs.Push(m_Color, m_UseAlphaGradient, static_cast<int>(m_AlphaCurve.keys.size()));
    // The call stands to the left of || so that it always runs, and so does the one on the next
    // line.
    const bool countDirty = PrepareInputCount() || counts;
    const bool positionDirty = PrepareInputChangedPositions(countDirty) || countDirty;
    const bool vertices = positionDirty || shape;
    if (!(countDirty || vertices || uvs || color || material)) return;
    BuildData({.count = countDirty,
               .vertices = vertices,
               .uvs = positionDirty || uvs,
               .colors = countDirty || color,
               .triangles = vertices,
               .material = material});
}

}  // namespace topsy
