#include "foundation/foundation_components.h"

#include "engine/scene/component_type.h"
#include "foundation/physics_center_rect.h"
#include "foundation/tween_adaptive.h"

namespace topsy {

void RegisterFoundationComponents(ComponentRegistry& classes) {
    classes.Register<PhysicsCenterRect, TweenAdaptive>();
}

}  // namespace topsy
