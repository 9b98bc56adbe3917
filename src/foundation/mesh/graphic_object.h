#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "foundation/mesh/hash_difs.h"
#include "foundation/singleton.h"

namespace topsy {

/// What a mesh component rebuilds by itself every frame while the game runs.
enum class AutoRebuildType {
    NoAuto,
    InputVertexPositionsUpdate,  ///< Re-reads the inputs' positions, and rebuilds the vertices when one has moved.
    ColorUpdate,                 ///< Rebuilds the colours when a colour setting has changed.
};

/// The kinds of result of an input check.
enum class GraphicObjectInputResultType { NoChanges, CountChanged, PositionChanged };

/// The built data of a mesh component, before it becomes a mesh.
struct GraphicMeshContainer {
    std::vector<Vector3> Vectors;
    std::vector<Vector3> Normals;
    std::vector<int> Triangles;         ///< Three vertex indices each.
    std::vector<std::uint32_t> Colors;  ///< 0xAARRGGBB, one a vertex.
    std::vector<Vector2> Uvs;
    Ref<SceneObject> Transform;  ///< The object of the component that owns it.
};

/// Which kinds of data one build makes again.
struct GraphicBuild {
    bool count = false;  ///< Counts and the sizes of the arrays.
    bool vertices = false;
    bool uvs = false;
    bool colors = false;
    bool triangles = false;
    bool material = false;

    static constexpr GraphicBuild All() { return {true, true, true, true, true, true}; }
    bool Any() const { return count || vertices || uvs || colors || triangles || material; }
};

/// A component that reads the positions of a list of objects, its inputs, and builds something from them.
class GraphicObjectBase : public AdvancedBehaviour {
public:
    std::vector<AutoRebuildType> m_AutoRebuilding;
    /// Read the inputs' world positions, brought into this object's space, rather than their local ones.
    bool m_UseWorldPosition = false;
    COMPONENT(GraphicObjectBase, AdvancedBehaviour, m_AutoRebuilding, m_UseWorldPosition)

    /// The inputs found by the last count check, and their positions in this object's space.
    std::vector<Ref<SceneObject>> m_Transforms;
    std::vector<Vector3> m_Input;

    /// By default the object's children, in their order.
    virtual std::vector<Ref<SceneObject>> GetInputTransforms();
    /// Takes the inputs afresh; true when their number differs from that of the positions held, which are then zero.
    bool PrepareInputCount();
    /// Stores the inputs' positions, all of them when `dirty`; true when `dirty` or when one has moved.
    virtual bool PrepareInputChangedPositions(bool dirty);
    virtual void BuildData(GraphicBuild build) { (void)build; }

protected:
    bool AutoRebuilds(AutoRebuildType type) const;
    Vector3 InputPosition(const SceneObject& input) const;
};

/// A mesh component: it owns the mesh that its object's renderer shows, builds it all when it wakes, and then every
/// frame does what its auto-rebuild settings ask. The preview step, which tools and tests call, rebuilds whatever any
/// setting's change calls for.
class GraphicMeshObjectBase : public GraphicObjectBase {
public:
    /// Refresh in the late step rather than in the frame step.
    bool m_UseLateUpdate = false;
    /// Shared with the scene; given to the renderer.
    std::shared_ptr<Material> m_Material;
    COMPONENT(GraphicMeshObjectBase, GraphicObjectBase, m_UseLateUpdate, m_Material)

    GraphicMeshContainer m_Container;
    Ref<MeshRenderer> m_MeshRenderer;
    /// The mesh last given to the renderer; null before the first build.
    std::shared_ptr<const Mesh> m_Mesh;

    /// The step of each frame while the game runs.
    virtual void Refresh() {}
    /// The step of the authoring preview: checks every setting and rebuilds what changed.
    virtual void Preview() {}

    void FullRebuild();
    void CreateMeshRendererIfNeeded();
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material);
    GraphicMeshContainer& GetMeshContainer() { return m_Container; }
    /// Makes a mesh of the container and gives it to the renderer. A container that does not make a whole mesh gives
    /// an empty one.
    void PassFullContainerToMesh();
    /// Takes the mesh from the renderer and lets it go.
    void DestroyMesh();
    void ForgetMaterial();

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnTeardown() override;
};

/// Packs colours into 32 bits, one byte a channel.
namespace ColorConverter {

/// 0xAARRGGBB, each channel clamped to 0..1 and rounded, halves to even.
std::uint32_t Convert(Color color);
/// Swaps the red and blue bytes.
std::uint32_t Convert(std::uint32_t packed);
Color ConvertToColor(std::uint32_t packed);

}  // namespace ColorConverter

}  // namespace topsy
