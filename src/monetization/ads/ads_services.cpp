#include "monetization/ads/ads_services.h"

#include "engine/scene/component_type.h"
#include "monetization/crosspromo/cross_promo.h"
#include "monetization/outside/ad_standins.h"
#include "services/bootstrap/services.h"

namespace topsy {

void RegisterAdsComponents(ComponentRegistry& classes) {
    classes.Register<ads::CrossPromoteAddDataProvider, ads::CrossPromoteBundleVideo, ads::CrossPromoteBundleData,
                     outside::AdTestCard>();
}

namespace ads {

void StartAds(Services& services, std::shared_ptr<IAttributionReporter> attributionReporter) {
    // In the order of the root: the gate, the promotion panel, then the manager over both.
    auto gate = std::make_shared<InterstitialAdsProvider>();
    services.Make<CrossPromoteBundleVideo>("CrossPromoteAdBundle", services.m_GuiParent);
    AdsManager::Initialize(std::move(gate), std::move(attributionReporter));
}

}  // namespace ads
}  // namespace topsy
