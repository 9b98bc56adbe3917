#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace topsy {

/// Plays a sound of the sound service's catalogue under `destination`, as the dialogs' buttons do.
void PlayServiceSound(std::string_view name, SceneObject& destination);

}  // namespace topsy
