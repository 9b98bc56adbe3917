/*
 * Puts an animation on a shared roster when it is enabled, and advances those on it within a guard
 * each.
 */
#include "engine/animation/animation.h"

namespace topsy {

void Animation::OnEnabled() {
    Animations::Get().Join(*this);
}

void Animations::Advance(float seconds) {
    running_.ForEach([&](Animation& animation) { EngineLog::Guard(&animation, [&] { animation.Advance(seconds); }); });
}

}  // namespace topsy
