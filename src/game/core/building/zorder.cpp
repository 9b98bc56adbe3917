/*
 * Gives a point a depth by its place on a floor: the point is clamped to the floor's corners,
 * turned into fractions of the floor's width and height, and handed to DepthOnFloor with its
 * layer.
 */
#include "game/core/building/zorder.h"

#include "game/core/app.h"
#include "game/core/building/camera_controll.h"

namespace topsy {

void Zorder::Init() {
    m_CameraControll = App::Instance->m_Camera;
}

std::array<Vector3, 2> Zorder::GetCorners(Vector3, int floor) const {
    if (!m_CameraControll || m_CameraControll->m_FloorRects.empty()) return {Vector3(0), Vector3(0)};
    return m_CameraControll->GetCorners(floor);
}

Vector3 Zorder::GetOrderedPosition(Vector3 position, ZLayer layer, int floor) const {
    // Without floor areas both corners are zero and the fractions would divide by zero, so the
    // point returns unchanged.
    if (!m_CameraControll || m_CameraControll->m_FloorRects.empty()) return position;
    const auto corners = GetCorners(position, floor);
    const float x = ClampLowFirst(position.x, corners[0].x, corners[1].x);
    const float y = ClampLowFirst(position.y, corners[0].y, corners[1].y);
    const float tx = (x - corners[0].x) / (corners[1].x - corners[0].x);
    const float ty = (y - corners[0].y) / (corners[1].y - corners[0].y);
    return {x, y, DepthOnFloor(tx, ty, layer)};
}

}  // namespace topsy
