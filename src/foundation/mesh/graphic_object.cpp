/*
 * Turns the positions of a list of inputs into a mesh shown by the object's renderer. A full
 * rebuild finds the renderer, takes the inputs and their positions, and calls the derived class's
 * BuildData, which is expected to fill the container and pass it on. Later frames go through
 * Refresh alone. The colour functions at the end pack and unpack the vertex colours that the
 * container holds.
 */
#include "foundation/mesh/graphic_object.h"

#include <algorithm>
#include <cmath>

#include "foundation/misc.h"

namespace topsy {

std::vector<Ref<SceneObject>> GraphicObjectBase::GetInputTransforms() {
    return Misc::GetChildTransforms(Object());
}

bool GraphicObjectBase::PrepareInputCount() {
    // Replaced even when the number is the same, so swapped or reordered inputs show up in the
    // position check.
    m_Transforms = GetInputTransforms();
    if (m_Input.size() == m_Transforms.size()) return false;
    m_Input.assign(m_Transforms.size(), Vector3(0));
    return true;
}

bool GraphicObjectBase::PrepareInputChangedPositions(bool dirty) {
    bool changed = dirty;
    const std::size_t count = std::min(m_Transforms.size(), m_Input.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An input destroyed since the count check keeps its last position.
        if (!m_Transforms[i]) continue;
        const Vector3 position = InputPosition(*m_Transforms[i]);
        const Vector3 step = position - m_Input[i];
        // Steps under 0.00001 are ignored but not stored, so slow drift adds up against the held
        // position until it counts. After the first change, the remaining inputs are stored
        // without this test.
        if (!changed && glm::dot(step, step) < 1e-10f) continue;
        changed = true;
        m_Input[i] = position;
    }
    return changed;
}

bool GraphicObjectBase::AutoRebuilds(AutoRebuildType type) const {
    return std::ranges::find(m_AutoRebuilding, type) != m_AutoRebuilding.end();
}

Vector3 GraphicObjectBase::InputPosition(const SceneObject& input) const {
    // A local position is relative to the input's own parent, which fits direct children; the
    // other branch also serves inputs elsewhere in the scene.
    return m_UseWorldPosition ? Object().ToLocal(input.Position()) : input.LocalPosition();
}

void GraphicMeshObjectBase::OnWake() {
    Base::OnWake();
    FullRebuild();
}

void GraphicMeshObjectBase::OnFrame() {
    // OnLateFrame tests the opposite, so a given setting refreshes in just one of the two steps.
    if (!m_UseLateUpdate) Refresh();
}

void GraphicMeshObjectBase::OnLateFrame() {
    if (m_UseLateUpdate) Refresh();
}

void GraphicMeshObjectBase::OnTeardown() {
    DestroyMesh();
    ForgetMaterial();
    Base::OnTeardown();
}

void GraphicMeshObjectBase::FullRebuild() {
    // The renderer comes first because a build may set its material.
    CreateMeshRendererIfNeeded();
    m_Container = {};
    PrepareInputChangedPositions(PrepareInputCount());
    BuildData(GraphicBuild::All());
    // Set again here because clearing the container dropped it.
    m_Container.Transform = Object();
}

void GraphicMeshObjectBase::CreateMeshRendererIfNeeded() {
    if (m_MeshRenderer) return;
    m_MeshRenderer = Object().GetComponent<MeshRenderer>();
    if (!m_MeshRenderer) m_MeshRenderer = Object().AddComponent<MeshRenderer>();
    if (m_Material) m_MeshRenderer->SetSharedMaterial(m_Material);
}

void GraphicMeshObjectBase::SetMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    // With no renderer yet, the material waits in the field until CreateMeshRendererIfNeeded
    // applies it.
    if (m_MeshRenderer) m_MeshRenderer->SetSharedMaterial(m_Material);
}

void GraphicMeshObjectBase::PassFullContainerToMesh() {
    CreateMeshRendererIfNeeded();
    const GraphicMeshContainer& built = m_Container;
    Mesh::Shape shape{.vertices = built.Vectors, .triangles = built.Triangles};
    const std::size_t count = built.Vectors.size();
    // Uvs and colours are passed on only when there is one for each vertex.
    if (built.Uvs.size() == count) shape.uvs = built.Uvs;
    if (built.Colors.size() == count) {
        shape.colors.reserve(count);
        for (const std::uint32_t packed : built.Colors) shape.colors.push_back(ColorConverter::ConvertToColor(packed));
    }
    // With 12 vertices an index of 12 already fails. Summing the coordinates lets one test catch
    // an infinity or NaN in any of them.
    const bool whole = std::ranges::all_of(shape.triangles, [&](int i) { return i >= 0 && std::cmp_less(i, count); }) &&
                       shape.triangles.size() % 3 == 0 &&
                       std::ranges::all_of(shape.vertices, [](Vector3 v) { return std::isfinite(v.x + v.y + v.z); });
    m_Mesh = std::make_shared<const Mesh>(whole ? std::move(shape) : Mesh::Shape{});
    m_MeshRenderer->mesh = m_Mesh;
}

void GraphicMeshObjectBase::DestroyMesh() {
    // A mesh that something else has since put on the renderer is left in place.
    if (m_MeshRenderer && m_MeshRenderer->mesh == m_Mesh) m_MeshRenderer->mesh = nullptr;
    m_Mesh = nullptr;
}

void GraphicMeshObjectBase::ForgetMaterial() {
    if (m_MeshRenderer) m_MeshRenderer->SetSharedMaterial(nullptr);
    m_Material = nullptr;
}

namespace ColorConverter {
namespace {

std::uint32_t Byte(float channel) {
    // 0.5 gives 127.5, which rounds to 128, so unpacking returns about 0.502 and not exactly 0.5.
    return static_cast<std::uint32_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255));
}

float Channel(std::uint32_t packed, int shift) {
    return static_cast<float>((packed >> shift) & 0xffu) / 255;
}

}  // namespace

std::uint32_t Convert(Color color) {
    return Byte(color.a) << 24 | Byte(color.r) << 16 | Byte(color.g) << 8 | Byte(color.b);
}

std::uint32_t Convert(std::uint32_t packed) {
    // Alpha and green stay in place: 0xff112233 becomes 0xff332211, and a second call restores it.
    return (packed & 0xff00ff00u) | (packed & 0xffu) << 16 | (packed >> 16 & 0xffu);
}

Color ConvertToColor(std::uint32_t packed) {
    return {Channel(packed, 16), Channel(packed, 8), Channel(packed, 0), Channel(packed, 24)};
}

}  // namespace ColorConverter

}  // namespace topsy
