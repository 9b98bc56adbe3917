#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace topsy {

/// Marks the root object of a floor of the building.
class Floor final : public Component {
public:
    /// Where the seasonal gifts of this floor may drop.
    std::vector<Ref<SceneObject>> _xmasGiftsPositions;
    COMPONENT(Floor, Component, _xmasGiftsPositions)

    const std::vector<Ref<SceneObject>>& xmasGiftsPositions() const { return _xmasGiftsPositions; }
};

}  // namespace topsy
