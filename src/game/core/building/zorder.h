#pragma once

#include <array>

#include "game/core/main_component.h"
#include "game/core/objects/ordered_object.h"

namespace topsy {

/// Orders in depth the points of things that have no ordering of their own.
class Zorder final : public MainComponent {
public:
    Ref<CameraControll> m_CameraControll;
    COMPONENT(Zorder, MainComponent, m_CameraControll)

    void Init() override;
    std::array<Vector3, 2> GetCorners(Vector3 position, int floor) const;
    /// The point kept inside the given floor, with the depth of `layer` at that point.
    Vector3 GetOrderedPosition(Vector3 position, ZLayer layer, int floor) const;
};

}  // namespace topsy
