#include "game/game_components.h"

#include "engine/scene/component_type.h"

namespace topsy {

void RegisterGameComponents(ComponentRegistry& classes) {
    (void)classes;
}

}  // namespace topsy
