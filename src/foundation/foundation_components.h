#pragma once

namespace topsy {

class ComponentRegistry;

/// Adds the component classes of the foundation layer.
void RegisterFoundationComponents(ComponentRegistry& classes);

}  // namespace topsy
