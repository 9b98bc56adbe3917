#include "services/services_components.h"

#include "engine/scene/component_type.h"
#include "foundation/foundation_components.h"
#include "services/sound/audio_controller.h"
#include "services/sound/sound_manager.h"

namespace topsy {

void RegisterServicesComponents(ComponentRegistry& classes) {
    RegisterFoundationComponents(classes);
    // The game has classes of these names too.
    classes.RegisterAs<sound::SoundManager>("SoundService");
    classes.RegisterAs<sound::AudioController>("SoundServiceAudio");
}

}  // namespace topsy
