#pragma once

#include "engine/audio/audio_source.h"
#include "game/core/audio/sound_type.h"

namespace topsy {

/// Through the hub's sound manager; nothing outside the building.
void PlayGameSound(SoundType type);
/// After `delay` seconds of game time.
void PlayGameSound(SoundType type, float delay);
/// On the prop's own source, or through the sound manager when it has none. An empty clip plays nothing.
void PlayPropClip(AudioSource* source, const Asset<AudioClip>& clip);

}  // namespace topsy
