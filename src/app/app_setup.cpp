#include "app/app_setup.h"

#include "services/services_components.h"

namespace topsy {

AppSetup TopsyTower() {
    return {.firstScene = "Main", .registerComponents = RegisterServicesComponents};
}

}  // namespace topsy
