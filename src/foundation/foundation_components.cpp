#include "foundation/foundation_components.h"

#include "engine/scene/component_type.h"

namespace topsy {

void RegisterFoundationComponents(ComponentRegistry& classes) {
    (void)classes;
}

}  // namespace topsy
