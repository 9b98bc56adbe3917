/*
 * Maps expressions to their names, with Neutral for a value out of range, and hands out an
 * expression's clips in rotation.
 */
#include "game/core/characters/expression.h"

#include <array>

namespace topsy {

std::string_view ExpressionName(ExpressionType type) {
    static constexpr std::array<std::string_view, 8> kNames{"Neutral", "Smile", "Open", "Eat",
                                                            "Laugh",   "Wow",   "Mad",  "Drink"};
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : "Neutral";
}

Asset<AudioClip> SoundList::GetSound() {
    if (m_Sounds.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(m_Sounds.size())) {
        // The front clip goes out now, so 1 is next: three clips play 0, 1, 2, 0, 1.
        index = 1;
        return m_Sounds.front();
    }
    return m_Sounds[static_cast<std::size_t>(index++)];
}

}  // namespace topsy
