#pragma once

#include <cstdint>
#include <variant>

#include "engine/core/math.h"

namespace topsy {

struct FingerEvent {
    enum class Kind { Down, Move, Up, Cancel };

    Kind kind = Kind::Down;
    std::int64_t source = 0;  ///< Whatever the host calls this finger.
    Vector2 position{0};      ///< Of Down and Move, in pixels from the bottom left.
};

enum class AppEvent { Back, FocusLost, FocusGained, Paused, Resumed, Quit };

using HostEvent = std::variant<FingerEvent, AppEvent>;

}  // namespace topsy
