#include "foundation/foundation_components.h"

#include "engine/scene/component_type.h"
#include "foundation/lifecycle.h"
#include "foundation/physics_center_rect.h"
#include "foundation/tween_adaptive.h"
#include "foundation/zone_tracking.h"

namespace topsy {

void RegisterFoundationComponents(ComponentRegistry& classes) {
    classes.Register<PhysicsCenterRect, TweenAdaptive, Zone, ZoneManager, OnApplicationFocusForwarder,
                     OnApplicationPauseForwarder, OnApplicationQuitForwarder, FpsCounter>();
}

}  // namespace topsy
