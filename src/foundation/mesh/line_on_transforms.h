#pragma once

#include <limits>

#include "foundation/mesh/graphic_object.h"

namespace topsy {

/// A flat ribbon of even width along a smooth curve through its inputs: a cable, a garland, a rope. The curve runs
/// from the second input to the last but one; the first and the last only bend its ends. It lies in the object's own
/// plane. With fewer than four inputs, no curve points, or a section that holds no segment, the mesh is empty.
class LineOnTransformsEx final : public GraphicMeshObjectBase {
public:
    bool m_RotateXY = false;  ///< Swap u and v.
    bool m_FlipX = false;     ///< Run u backwards.
    bool m_FlipY = false;     ///< Run v from 1 to 0 across the width.
    /// u repeats with the length of the curve; otherwise it stretches from 0 to `m_UvMul` over the whole curve.
    bool m_WrapUvs = true;
    float m_UvMul = 1;
    Vector2 m_UvOffset{0};
    Vector2 m_UvScale{1};  ///< When wrapping, u at scale 1 goes once across the picture for each 10 units of length.
    bool m_UvLockEnd = false;  ///< When wrapping, u counts from the end of the curve rather than its start.
    bool m_UseInputTransformsList = false;  ///< Inputs from `m_InputTransforms` rather than the children.
    std::vector<Ref<SceneObject>> m_InputTransforms;
    float m_Tension = 0;
    float m_Bias = 0;
    int m_HermitePointsCount = 10;  ///< Curve points for each span between two inputs.
    Color m_Color;
    bool m_UseAlphaGradient = false;
    Curve m_AlphaCurve;    ///< Opacity along the vertices, from 0 at the first to 1 at the last.
    float m_Width = 0.1f;  ///< Half the width: how far each edge lies from the curve.
    /// The most that a bend's narrowing factor may be.
    float m_DeformationLimit = std::numeric_limits<float>::max();
    Curve m_WidthChange;          ///< Not used for the shape; the preview notices a change of its key count.
    int m_WidthSubdivisions = 0;  ///< Vertices across the width besides the two edges.
    int m_SegmentsFrom = 0;       ///< The first curve point shown.
    int m_SegmentsTo = 10000;     ///< The last curve point shown, if the curve is that long.
    COMPONENT(LineOnTransformsEx, GraphicMeshObjectBase, m_RotateXY, m_FlipX, m_FlipY, m_WrapUvs, m_UvMul, m_UvOffset,
              m_UvScale, m_UvLockEnd, m_UseInputTransformsList, m_InputTransforms, m_Tension, m_Bias,
              m_HermitePointsCount, m_Color, m_UseAlphaGradient, m_AlphaCurve, m_Width, m_DeformationLimit,
              m_WidthChange, m_WidthSubdivisions, m_SegmentsFrom, m_SegmentsTo)

    // What the last count step found.
    int m_AllHermitePointsCount = 0;  ///< Curve points of the whole curve, less one.
    std::vector<Vector3> m_ResultHermitePointsPositions;
    int m_VertexCount = 0;
    int m_TrianglesCount = 0;  ///< Indices.
    int m_SegmentsCount = 0;
    std::vector<float> m_HermiteLineLength;  ///< Of each curve segment, when wrapping.
    float m_AllLengthInv = 0;

    /// Shows at once.
    void SetColor(Color color);

    std::vector<Ref<SceneObject>> GetInputTransforms() override;
    void BuildData(GraphicBuild build) override;
    void Refresh() override;
    void Preview() override;
    virtual void BuildColors();

private:
    void CalcCounts();
    bool HasSection() const { return m_SegmentsCount > 0; }
    void BuildResultHermitePositions();
    void BuildMeshVertices();
    void BuildUvs0To1();
    void BuildUvsWithWrap();
    void BuildTriangles();

    HashDifs m_VCountDifs;
    HashDifs m_VPosDifs;
    HashDifs m_ColorDifs;
    HashDifs m_UvDifs;
    HashDifs m_MaterialDifs;
    HashDifs m_FromToDifs;
};

}  // namespace topsy
