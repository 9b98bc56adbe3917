#include "services/service_sounds.h"

namespace topsy {

void PlayServiceSound(std::string_view name, SceneObject& destination) {
    (void)name;
    (void)destination;
}

}  // namespace topsy
