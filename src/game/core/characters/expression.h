#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/data/fields.h"
#include "engine/storage/resources.h"

namespace topsy {

/// The faces a character can make. The mouth's animator has one state of each name.
enum class ExpressionType { Neutral, Smile, Open, Eat, Laugh, Wow, Mad, Drink };

std::string_view ExpressionName(ExpressionType type);

/// The voices of one expression, taken in turn.
struct SoundList {
    std::vector<Asset<AudioClip>> m_Sounds;
    /// The next one to play.
    int index = 0;
    RECORD(m_Sounds, index)

    /// Empty when there is none; after the last comes the first again.
    Asset<AudioClip> GetSound();
};

}  // namespace topsy
