#pragma once

#include <array>

#include "engine/scene/scene_object.h"

namespace topsy {

class CameraControll;

/// Depth bands. Each step brings a thing 5 units nearer, so a dragged thing draws over those at rest round it.
enum class ZLayer { Idle, Selected, ForeGround };

inline constexpr float kLayerDepth = 5;

/// The line that a thing stands on: its feet, from which it is ordered in depth and from which it falls.
class ObjectBottom final : public Component {
public:
    /// From the object's world position to the middle of the feet, in world units, neither turned nor scaled.
    Vector3 m_Center{0};
    float m_Width = 0.5f;
    COMPONENT(ObjectBottom, Component, m_Center, m_Width)

    Vector3 GetCenterPoint() const;
    Vector3 GetLeftSidePoint() const { return GetCenterPoint() - Vector3(m_Width / 2, 0, 0); }
    Vector3 GetRightSidePoint() const { return GetCenterPoint() + Vector3(m_Width / 2, 0, 0); }
    /// 0 left, 1 centre, 2 right; any other index gives the zero vector.
    Vector3 GetPointByIndex(int index) const;
};

/// The root of every touchable thing: it belongs to a floor and takes its depth from where its feet stand on it, so
/// that what is lower and further left on the floor draws in front.
class OrderedObject : public Component {
public:
    /// -1 until the thing is first ordered inside a floor's rectangle.
    int m_PFloor = -1;
    /// Off for things that sit in a holder, on a mount or in the strip.
    bool m_CanOrder = true;
    /// When false, a gravity object falls at its start instead of only being ordered.
    bool m_DontUseGravityOnStart = true;
    COMPONENT(OrderedObject, Component, m_PFloor, m_CanOrder, m_DontUseGravityOnStart)

    int GetFloor() const { return m_PFloor; }
    /// Writes every ordered component of the object.
    void SetFloor(int floor);
    void EnableOrder(bool enable);

    /// The hub's camera controller, which owns the floors; null outside the building.
    CameraControll* GetCameraControll();
    void SetCameraControll(Ref<CameraControll> camera) { cameraControll_ = camera; }
    /// Null for a thing without feet, which is then ordered as if its feet were at its origin.
    ObjectBottom* GetBottom();
    void SetBottom(Ref<ObjectBottom> bottom) { bottom_ = bottom; }

    /// The position kept inside the floor, with the depth of `layer`. A floor of -1 makes the thing find its floor.
    virtual Vector3 GetOrderedPosition(Vector3 position, ZLayer layer, int floor);
    void OrderObject(ZLayer layer);

    void FindFloor(Vector3 position);
    /// The lower left and upper right corners of a floor; an index out of range takes the nearest floor.
    std::array<Vector3, 2> GetCorners(Vector3 position, int floor);
    /// Keeps the thing's collider inside the corners.
    Vector3 LimitColliderBounds(const std::array<Vector3, 2>& corners, Vector3 position);

protected:
    void OnSetup() override;

private:
    Ref<CameraControll> cameraControll_;
    Ref<ObjectBottom> bottom_;
};

/// Lower bound first: an empty range gives its lower end.
inline float ClampLowFirst(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}

/// The depth of a point of a floor: -14 at its lower left corner, 0 at its upper right, 5 nearer for each layer.
float DepthOnFloor(float acrossX, float acrossY, ZLayer layer);

}  // namespace topsy
