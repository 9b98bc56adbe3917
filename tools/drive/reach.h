#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace topsy {

/// The pixel of the object's origin through the canvas or camera that shows it, also when that is off the screen.
std::optional<Vector2> ScreenPosition(SceneObject& object);

/// A pixel at which a finger would reach the object now, as near the middle of its area as there is one.
std::optional<Vector2> TouchPoint(SceneObject& object);

}  // namespace topsy
