#pragma once

#include <string>

#include "drive/driver.h"

namespace topsy {

/// Carries out one line of the driver's protocol (docs/driver.md), and answers with one line of JSON.
std::string Answer(Driver& driver, const std::string& line);

}  // namespace topsy
