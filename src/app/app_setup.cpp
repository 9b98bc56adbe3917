#include "app/app_setup.h"

#include "engine/scene/component_type.h"
#include "game/game_components.h"
#include "services/services_components.h"

namespace topsy {

AppSetup TopsyTower() {
    return {.firstScene = "Main", .registerComponents = [](ComponentRegistry& classes) {
                RegisterServicesComponents(classes);
                RegisterGameComponents(classes);
            }};
}

}  // namespace topsy
