#pragma once

namespace topsy {

class ComponentRegistry;

/// Adds the component classes of the app shell, and those of the layers below it.
void RegisterServicesComponents(ComponentRegistry& classes);

}  // namespace topsy
