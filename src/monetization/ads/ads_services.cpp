#include "monetization/ads/ads_services.h"

#include "engine/scene/component_type.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "monetization/crosspromo/cross_promo.h"
#include "monetization/outside/ad_standins.h"

namespace topsy {

void RegisterAdsComponents(ComponentRegistry& classes) {
    classes.Register<ads::AdsServices, ads::CrossPromoteAddDataProvider, ads::CrossPromoteBundleVideo,
                     outside::AdTestCard>();
}

namespace ads {

void AdsServices::OnWake() {
    InstanceBehaviour::OnWake();
    if (const Asset<Template> bundle = Resources::Load<Template>("CrossPromoteAdBundle")) {
        Instantiate(bundle, {.parent = m_GuiParent});
    } else {
        Log::Warning("AdsServices: there is no promotion panel, so promotions cannot be shown.");
    }
    gate_ = std::make_shared<InterstitialAdsProvider>();
    AdsManager::Initialize(gate_,
                           attributionReporter ? attributionReporter : std::make_shared<AttributionReporterNoOp>());
}

}  // namespace ads
}  // namespace topsy
