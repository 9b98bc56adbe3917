/*
 * Registers the component classes of this layer and fills the run's service steps with functions
 * that make its services. Nothing is made while the steps are being filled; that happens when each
 * step is called. The ads step passes on the reporter that the attribution step stored.
 */
#include "monetization/monetization_components.h"

#include "engine/core/run_service.h"
#include "engine/scene/component_type.h"
#include "monetization/ads/ads_services.h"
#include "monetization/analytics_manager.h"
#include "monetization/attribution_manager.h"
#include "monetization/init_remote_config.h"
#include "monetization/moreapps/more_apps.h"
#include "monetization/moreapps/more_apps_banner.h"
#include "monetization/outside/local_services.h"
#include "services/bootstrap/services.h"
#include "services/services_components.h"

namespace topsy {
namespace {

// Empty until the attribution step runs or someone asks for the reporter.
RunLocal<std::shared_ptr<IAttributionReporter>> attribution;

}  // namespace

void RegisterMonetizationComponents(ComponentRegistry& classes) {
    RegisterServicesComponents(classes);
    classes.Register<AnalyticsManager, InitRemoteConfig, LocalAttributionSdk>();
    RegisterAdsComponents(classes);
    classes.Register<MoreAppsButton, MoreApps, MoreAppsIcon, MoreAppsBannerM2>();
}

void AddMonetizationServices() {
    ServiceSteps& steps = ServiceSteps::OfRun();
    steps.attribution = [](Services&) { *attribution = std::make_shared<AttributionManager>(); };
    steps.analytics = [](Services& services) {
        services.Make<AnalyticsManager>("AnalyticsManager", services.m_SystemParent);
    };
    steps.remoteConfig = [](Services& services) {
        services.Make<InitRemoteConfig>("RemoteConfig", services.m_SystemParent);
    };
    // The reporter is asked for when the step runs, so the attribution step has to come before it
    // for the ads to get the real one.
    steps.ads = [](Services& services) { ads::StartAds(services, Attribution()); };
    steps.moreApps = [](Services& services) {
        services.Make<MoreAppsIcon>("MoreAppsIcon", services.m_GuiParent);
        services.Make<MoreApps>("MoreApps", services.m_GuiParent);
    };
}

std::shared_ptr<IAttributionReporter> Attribution() {
    if (!*attribution) *attribution = std::make_shared<AttributionReporterNoOp>();
    return *attribution;
}

}  // namespace topsy
