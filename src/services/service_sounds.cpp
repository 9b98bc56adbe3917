/*
 * Forwards a named sound to the sound manager, and silently drops the request while there is no
 * manager.
 */
#include "services/service_sounds.h"

#include "services/sound/sound_manager.h"

namespace topsy {

void PlayServiceSound(std::string_view name, SceneObject& destination) {
    if (sound::SoundManager::Instance)
        sound::SoundManager::Instance->CreateAudioElement(std::string(name), destination);
}

}  // namespace topsy
