#pragma once

#include "engine/scene/scene_object.h"
#include "monetization/outside/analytics_service.h"
#include "services/bindings/analytics.h"

namespace topsy {

/// Reports ad revenue to the attribution SDK, which it makes from the template "AttributionSdk" for the run.
class AttributionManager final : public IAttributionReporter {
public:
    AttributionManager();

    void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) override;

private:
    Ref<SceneObject> sdkObject_;
    IAttributionSdk* sdk_ = nullptr;  ///< A component of `sdkObject_`.
};

}  // namespace topsy
