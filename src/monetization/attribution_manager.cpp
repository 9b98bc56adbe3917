/*
 * Makes an object from the SDK template and passes ad revenue to its first component that
 * implements the SDK interface. Without the template or such a component, a report does nothing.
 */
#include "monetization/attribution_manager.h"

#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "foundation/log.h"

namespace topsy {

AttributionManager::AttributionManager() {
    const Asset<Template> sdk = Resources::Load<Template>("AttributionSdk");
    if (!sdk) {
        Log::Warning("AttributionManager: there is no attribution SDK.");
        return;
    }
    // Made at the top level of the first scene, it lasts for the run.
    sdkObject_ = Instantiate(sdk, {});
    if (!sdkObject_) return;
    sdkObject_->ForEach<Component>([this](Component& component) {
        if (!sdk_) sdk_ = dynamic_cast<IAttributionSdk*>(&component);
    });
}

void AttributionManager::ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) {
    // The raw pointer is of use only while its object exists, so both are tested.
    if (sdk_ && sdkObject_) sdk_->ReportAdRevenue(adPlatform, currency, revenue);
}

}  // namespace topsy
