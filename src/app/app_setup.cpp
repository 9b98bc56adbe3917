#include "app/app_setup.h"

namespace topsy {

AppSetup TopsyTower() {
    return {.firstScene = "Main"};
}

}  // namespace topsy
