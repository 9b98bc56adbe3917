#include "monetization/monetization_components.h"

#include "engine/scene/component_type.h"
#include "monetization/moreapps/more_apps.h"
#include "monetization/moreapps/more_apps_banner.h"

namespace topsy {

void RegisterMonetizationComponents(ComponentRegistry& classes) {
    classes.Register<MoreAppsButton, MoreApps, MoreAppsIcon, MoreAppsBannerM2>();
}

}  // namespace topsy
