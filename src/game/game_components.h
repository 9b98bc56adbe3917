#pragma once

namespace topsy {

class ComponentRegistry;

/// Adds the component classes of the play world.
void RegisterGameComponents(ComponentRegistry& classes);

}  // namespace topsy
