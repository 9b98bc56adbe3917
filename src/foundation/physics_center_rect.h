#pragma once

#include "engine/render/camera.h"

namespace topsy {

/// Keeps its object at the middle of a camera's view, along the axes asked for; sideways within a range.
class PhysicsCenterRect final : public Component {
public:
    bool m_X = true;
    bool m_Y = false;
    Vector2 m_MinMax{-1000, 1000};  ///< The lowest and the highest x allowed.
    Ref<Camera> m_Camera;
    COMPONENT(PhysicsCenterRect, Component, m_X, m_Y, m_MinMax, m_Camera)

    void SetMainCamera(Ref<Camera> camera) { m_Camera = camera; }
    void Refresh();

private:
    void OnLateFrame() override { Refresh(); }
};

}  // namespace topsy
