#include "engine/components.h"

#include "engine/physics/collider.h"

namespace topsy {

void RegisterEngineComponents(ComponentRegistry& classes) {
    classes.Register<BoxCollider, CircleCollider, PolygonCollider, SightBlocker>();
}

}  // namespace topsy
