/*
 * Turns a place on a floor into a position whose z decides what draws in front. A thing first gets
 * a floor, by searching the camera controller's rectangles; its collider is then kept inside that
 * floor's corners, and the depth is worked out from where its feet end up. The controller and the
 * feet are cached and looked up again while they are missing, so setup need not find them.
 */
#include "game/core/objects/ordered_object.h"

#include "engine/physics/collider.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"

namespace topsy {

Vector3 ObjectBottom::GetCenterPoint() const {
    return Object().Position() + m_Center;
}

Vector3 ObjectBottom::GetPointByIndex(int index) const {
    switch (index) {
        case 0:
            return GetLeftSidePoint();
        case 1:
            return GetCenterPoint();
        case 2:
            return GetRightSidePoint();
        default:
            return Vector3(0);
    }
}

// Height counts for more than side: at the middle of a floor Idle gives -5 - 2 = -7 and Selected
// -12. An Idle thing at the lower left, at -14, is still nearer than that Selected one.
float DepthOnFloor(float acrossX, float acrossY, ZLayer layer) {
    return (1 - acrossY) * -10 - (1 - acrossX) * 4 - kLayerDepth * static_cast<float>(layer);
}

void OrderedObject::OnSetup() {
    cameraControll_ = App::Instance ? App::Instance->m_Camera : nullptr;
    bottom_ = Object().GetComponent<ObjectBottom>();
    if (m_CanOrder && m_DontUseGravityOnStart) OrderObject(ZLayer::Idle);
}

void OrderedObject::SetFloor(int floor) {
    Object().ForEach<OrderedObject>([&](OrderedObject& each) { each.m_PFloor = floor; });
    m_PFloor = floor;
}

void OrderedObject::EnableOrder(bool enable) {
    Object().ForEach<OrderedObject>([&](OrderedObject& each) { each.m_CanOrder = enable; });
    m_CanOrder = enable;
}

CameraControll* OrderedObject::GetCameraControll() {
    if (!cameraControll_ && App::Instance) cameraControll_ = App::Instance->m_Camera;
    return cameraControll_.Get();
}

ObjectBottom* OrderedObject::GetBottom() {
    if (!bottom_) bottom_ = Object().GetComponent<ObjectBottom>();
    return bottom_.Get();
}

// The first rectangle that contains the point wins. A point outside them all leaves the floor as
// it was, so a thing dragged past the edge keeps its floor.
void OrderedObject::FindFloor(Vector3 position) {
    const CameraControll* camera = GetCameraControll();
    if (!camera) return;
    const auto& rects = camera->m_FloorRects;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].Contains(Vector2(position))) {
            SetFloor(static_cast<int>(i));
            return;
        }
    }
}

std::array<Vector3, 2> OrderedObject::GetCorners(Vector3 /*position*/, int floor) {
    const CameraControll* camera = GetCameraControll();
    if (!camera || camera->m_FloorRects.empty()) return {Vector3(0), Vector3(0)};
    return camera->GetCorners(floor);
}

Vector3 OrderedObject::LimitColliderBounds(const std::array<Vector3, 2>& corners, Vector3 position) {
    Collider* collider = Object().GetInterface<Collider>();
    if (!collider) return position;
    const Rect bounds = collider->Bounds();
    const Vector2 extents = bounds.Size() / 2.0f;
    // The origin need not be the collider's middle. On a floor from 0 to 4, a collider 1 high
    // centred 0.5 above the origin gives -0.5 here, so y may run from 0 to 3.
    const float above = Object().Position().y - bounds.Center().y;
    position.x = ClampLowFirst(position.x, corners[0].x + extents.x, corners[1].x - extents.x);
    position.y = ClampLowFirst(position.y, corners[0].y + extents.y + above, corners[1].y - extents.y + above);
    return position;
}

Vector3 OrderedObject::GetOrderedPosition(Vector3 position, ZLayer layer, int floor) {
    // Without floors GetCorners gives two equal corners, and the fractions below would divide by
    // zero.
    if (!GetCameraControll() || GetCameraControll()->m_FloorRects.empty()) return position;
    if (floor == -1) FindFloor(position);
    // Uses m_PFloor because the search above may just have set it.
    const auto corners = GetCorners(position, m_PFloor);
    const Vector3 p = LimitColliderBounds(corners, position);
    const ObjectBottom* bottom = GetBottom();
    const Vector2 feet = Vector2(p) + (bottom ? Vector2(bottom->m_Center) : Vector2(0));
    const float tx = (feet.x - corners[0].x) / (corners[1].x - corners[0].x);
    const float ty = (feet.y - corners[0].y) / (corners[1].y - corners[0].y);
    return {p.x, p.y, DepthOnFloor(tx, ty, layer)};
}

void OrderedObject::OrderObject(ZLayer layer) {
    Object().SetPosition(GetOrderedPosition(Object().Position(), layer, m_PFloor));
}

}  // namespace topsy
