#pragma once

#include "engine/render/sprite.h"
#include "foundation/mesh/graphic_object.h"

namespace topsy {

/// Which two coordinates of a vertex become its uv.
enum class ColorPolygonGenUvType { XY, XZ, YZ };

/// A polygon through its inputs filled with a colour, or a blend of two along a direction, and edged with a strip that
/// fades to clear: a pool of light, a soft shadow. Fewer than three corners give an empty mesh.
///
/// Vertices for n corners: the fill's corners, the same again for the inner edge of the strip, and its outer edge.
class ColorPolygonEx final : public GraphicMeshObjectBase {
public:
    Color m_Color;
    /// The corners run counter-clockwise. The strip lies outside when this matches their order, inside otherwise.
    bool m_CCW = true;
    float m_Width = 0.1f;  ///< Of the strip, square to the edges.
    bool m_GemerateUvs = false;
    Vector2 m_UvOffset{0};
    Vector2 m_UvScale{1};
    ColorPolygonGenUvType m_UvType = ColorPolygonGenUvType::XY;
    bool m_UseGradient = false;
    Color m_ColorTo;
    /// The gradient runs from `m_Color` at this object's place to `m_ColorTo` at that one's.
    Ref<SceneObject> m_From;
    Ref<SceneObject> m_To;
    /// The whole polygon takes the one colour at the middle of the sprite.
    bool m_UseSpriteImitation = false;
    Asset<Sprite> m_Sprite;
    COMPONENT(ColorPolygonEx, GraphicMeshObjectBase, m_Color, m_CCW, m_Width, m_GemerateUvs, m_UvOffset, m_UvScale,
              m_UvType, m_UseGradient, m_ColorTo, m_From, m_To, m_UseSpriteImitation, m_Sprite)

    /// The gradient's ends in this object's space, taken when it wakes and by the preview.
    Vector3 m_FromVector{0};
    Vector3 m_ToVector{0};

    /// Shows at once.
    void SetColors(Color from, Color to);
    /// Of a point in this object's space.
    virtual std::uint32_t GetColor(Vector3 position) const;

    void BuildData(GraphicBuild build) override;
    void Refresh() override;
    void Preview() override;

private:
    void OnWake() override;

    void BuildVertices();
    void BuildUvs();
    void BuildColors();
    void BuildTriangles();
    void TakeGradientEnds();
    Vector3 LocalPlaceOf(const Ref<SceneObject>& end) const;

    HashDifs m_VDifs;
    HashDifs m_ColorDifs;
    HashDifs m_UvDifs;
    HashDifs m_MaterialDifs;
    HashDifs m_FromToDifs;
    HashDifs m_ShapeDifs;
};

}  // namespace topsy
