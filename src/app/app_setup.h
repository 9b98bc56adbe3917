#pragma once

#include "engine/engine.h"

namespace topsy {

/// The whole game, as the window, the driver and the playthroughs all run it.
AppSetup TopsyTower();

}  // namespace topsy
