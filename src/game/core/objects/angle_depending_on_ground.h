#pragma once

#include <vector>

#include "game/core/objects/gravity_object.h"

namespace topsy {

/// How a thing stands on one kind of ground: its angles and its feet there.
struct GroundTypeAndRotation {
    LayerMask m_Mask;
    Vector3 m_Angle{0};
    Vector3 m_GroundCenter{0};
    float m_GroundWidth = 0.5f;
    RECORD(m_Mask, m_Angle, m_GroundCenter, m_GroundWidth)
};

/// A gravity object that tilts, and moves its feet, by the kind of ground under it: a board lies flat on a shelf and
/// stands up on the floor.
class AngleDependingOnGround final : public GravityObject {
public:
    static constexpr float kDegreesPerSecond = 300;
    static constexpr float kFeetPerSecond = 2;

    Vector3 m_TargetAngle{0};
    Vector3 m_TargetCenter{0};
    float m_TargetWidth = 0.5f;
    std::vector<GroundTypeAndRotation> m_Rotations;
    COMPONENT(AngleDependingOnGround, GravityObject, m_TargetAngle, m_TargetCenter, m_TargetWidth, m_Rotations)

    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void CalculateRotation();

private:
    void OnSetup() override;
    void OnFrame() override;
    bool IsHeld() const;
};

}  // namespace topsy
