/*
 * Declares the one call that fills a ComponentRegistry with the engine's components.
 */
#pragma once

namespace topsy {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& classes);

}  // namespace topsy
