#pragma once

namespace topsy {

class ComponentRegistry;

/// Names the monetization classes, so that files can use them.
void RegisterMonetizationComponents(ComponentRegistry& classes);

}  // namespace topsy
