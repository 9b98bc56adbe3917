#include "services/services_components.h"

#include "engine/scene/component_type.h"
#include "foundation/foundation_components.h"

namespace topsy {

void RegisterServicesComponents(ComponentRegistry& classes) {
    RegisterFoundationComponents(classes);
}

}  // namespace topsy
