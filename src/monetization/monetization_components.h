#pragma once

#include <memory>

namespace topsy {

class ComponentRegistry;
class IAttributionReporter;

/// Adds the component classes of the ads, analytics and cross-promotion layer, and those of the layers below it.
void RegisterMonetizationComponents(ComponentRegistry& classes);

/// Puts this layer's services at their places in the services root's order. Call it once per run, before the first
/// scene loads.
void AddMonetizationServices();

/// The attribution reporter that the services root made in this run; the ads report their revenue through it.
std::shared_ptr<IAttributionReporter> Attribution();

}  // namespace topsy
