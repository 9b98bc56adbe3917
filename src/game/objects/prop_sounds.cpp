/*
 * Plays one-shot sounds for props, looking the hub's sound manager up afresh on each call, so
 * nothing keeps a pointer to it and a call made while there is no manager is simply silent.
 */
#include "game/objects/prop_sounds.h"

#include "game/core/app.h"
#include "game/core/audio/sound_manager.h"

namespace topsy {

namespace {

SoundManager* Sounds() {
    return App::Instance && App::Instance->m_Sounds ? App::Instance->m_Sounds.Get() : nullptr;
}

}  // namespace

void PlayGameSound(SoundType type) {
    if (SoundManager* sounds = Sounds()) sounds->PlayOneShot(type);
}

void PlayGameSound(SoundType type, float delay) {
    if (SoundManager* sounds = Sounds()) sounds->PlayOneShot(type, delay);
}

void PlayPropClip(AudioSource* source, const Asset<AudioClip>& clip) {
    if (!clip) return;
    if (source) {
        source->PlayOneShot(clip);
    } else if (SoundManager* sounds = Sounds()) {
        sounds->PlayOneShot(clip);
    }
}

}  // namespace topsy
