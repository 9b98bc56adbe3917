#pragma once

#include <memory>

#include "foundation/singleton.h"
#include "monetization/ads/interstitial_gate.h"

namespace topsy {

class ComponentRegistry;

/// Adds the component classes of the ads, the cross-promotion and the stand-ins of the ad networks.
void RegisterAdsComponents(ComponentRegistry& classes);

namespace ads {

/// Starts the ads when it wakes, beside the services root: the promotion panel from the template
/// "CrossPromoteAdBundle" under the GUI parent, the one interstitial gate of the run, and the ads manager.
class AdsServices final : public InstanceBehaviour<AdsServices> {
public:
    Ref<SceneObject> m_GuiParent;
    COMPONENT(AdsServices, InstanceBehaviour<AdsServices>, m_GuiParent)

    /// How revenue reaches attribution; none until the app gives one.
    static inline std::shared_ptr<IAttributionReporter> attributionReporter;

    const std::shared_ptr<InterstitialAdsProvider>& Gate() const { return gate_; }

private:
    void OnWake() override;

    std::shared_ptr<InterstitialAdsProvider> gate_;
};

}  // namespace ads
}  // namespace topsy
