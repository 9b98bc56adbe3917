#pragma once

#include <memory>

#include "monetization/ads/interstitial_gate.h"

namespace topsy {

class ComponentRegistry;
class Services;

/// Adds the component classes of the ads, the cross-promotion and the stand-ins of the ad networks.
void RegisterAdsComponents(ComponentRegistry& classes);

namespace ads {

/// The ads' step of the services root: the promotion panel from the template "CrossPromoteAdBundle" under the GUI
/// parent, the one interstitial gate of the run, and the ads manager, which is not waited for.
void StartAds(Services& services, std::shared_ptr<IAttributionReporter> attributionReporter);

}  // namespace ads
}  // namespace topsy
