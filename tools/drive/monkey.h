#pragma once

#include <string>
#include <vector>

#include "drive/driver.h"

namespace topsy {

/// Plays like a toddler for `frames` frames, but aimed, with the run's seed: taps, holds, flings, drags of one
/// touchable thing onto another, several fingers at once, the GUI's buttons, back, leaving the app. It never confirms
/// the exit dialog. Then it lifts every finger, lets the world settle, and answers which rules of play are broken.
std::vector<std::string> RunMonkey(Driver& driver, int frames);

}  // namespace topsy
